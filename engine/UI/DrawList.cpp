/*
 * Flattens the scene into one ordered list of draw items, in which later items belong on top. Each
 * enabled camera, by ascending depth, contributes a clear, then its own canvases, then the lines
 * its culling mask lets through; overlay canvases follow after the last camera. Each canvas is
 * walked recursively from its object, handing clip rectangles down the hierarchy.
 */
#include "engine/UI/DrawList.h"

#include "engine/Rendering/LineRenderer.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine
{

namespace
{
// No clip means unbounded, which differs from an empty one. Disjoint rectangles give a zero size
// instead of a negative one: x ranges 0 to 10 and 20 to 30 give xMin 20, xMax 10 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect)
{
    if (!clip)
    {
        return rect;
    }
    const float xMin = std::max(clip->XMin(), rect.XMin());
    const float yMin = std::max(clip->YMin(), rect.YMin());
    const float xMax = std::min(clip->XMax(), rect.XMax());
    const float yMax = std::min(clip->YMax(), rect.YMax());
    return Rect{xMin, yMin, std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin)};
}

// Adds a parent before its children. The clip is passed by value, so a mask narrows it for its own
// subtree and leaves siblings alone; an inactive object ends the walk for everything below it.
void AddGraphics(const std::shared_ptr<GameObject>& object, std::optional<Rect> clip, int cullingMask,
                 bool raycastable, std::vector<DrawItem>& items)
{
    if (!object->ActiveInHierarchy())
    {
        return;
    }
    float scale = 1;
    const auto units = CanvasRectOf(*object, scale);
    const Rect rect{units.x * scale, units.y * scale, units.width * scale, units.height * scale};
    // The layer filters this object's graphics only; its children are still visited and tested by
    // their own layers.
    if (LayerMask::Contains(cullingMask, object->Layer()))
    {
        for (const auto& graphic : object->GetComponents<Graphic>())
        {
            if (graphic->Enabled())
            {
                DrawItem item;
                item.graphic = graphic;
                item.rect = rect;
                item.clip = clip;
                item.raycastable = raycastable;
                item.scale = scale;
                items.push_back(std::move(item));
            }
        }
    }
    // Applied after the object's own graphics were added, so a mask clips its descendants but not
    // itself.
    if (auto mask = object->GetComponent<RectMask2D>(); mask && mask->Enabled())
    {
        clip = Intersect(clip, rect);
    }
    for (const auto& child : object->Children())
    {
        AddGraphics(child, clip, cullingMask, raycastable, items);
    }
}

void AddCanvases(std::vector<std::shared_ptr<Canvas>> canvases, int cullingMask, std::vector<DrawItem>& items)
{
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a->SortingOrder() < b->SortingOrder(); });
    for (const auto& canvas : canvases)
    {
        auto object = canvas->GameObject();
        // Read once from the canvas's object and applied to its whole subtree.
        const bool raycastable = object->GetComponent<GraphicRaycaster>() != nullptr;
        AddGraphics(object, std::nullopt, cullingMask, raycastable, items);
    }
}
} // namespace

std::vector<DrawItem> BuildDrawList()
{
    auto cameras = FindObjectsByType<Camera>();
    std::erase_if(cameras, [](const auto& camera) { return !camera->Enabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const auto& a, const auto& b) { return a->Depth() < b->Depth(); });
    auto canvases = FindObjectsByType<Canvas>();
    std::erase_if(canvases, [](const auto& canvas) { return !canvas->Enabled() || !canvas->IsRootCanvas(); });
    const auto lines = FindObjectsByType<LineRenderer>();

    std::vector<DrawItem> items;
    std::vector<std::shared_ptr<Canvas>> overlays;
    for (const auto& canvas : canvases)
    {
        // A canvas whose camera is gone or not enabled becomes an overlay, since no camera pass
        // below would pick it up.
        auto camera = canvas->WorldCamera().Get();
        const bool drawnByCamera = canvas->RenderMode() == RenderMode::ScreenSpaceCamera && camera &&
                                   std::find(cameras.begin(), cameras.end(), camera) != cameras.end();
        if (!drawnByCamera)
        {
            overlays.push_back(canvas);
        }
    }
    for (const auto& camera : cameras)
    {
        DrawItem clear;
        clear.kind = DrawItem::Kind::Clear;
        clear.clearFlags = camera->ClearFlags();
        clear.clearColor = camera->BackgroundColor();
        items.push_back(clear);

        std::vector<std::shared_ptr<Canvas>> own;
        for (const auto& canvas : canvases)
        {
            if (canvas->RenderMode() == RenderMode::ScreenSpaceCamera &&
                canvas->WorldCamera().Get() == camera)
            {
                own.push_back(canvas);
            }
        }
        AddCanvases(own, camera->CullingMask(), items);
        for (const auto& line : lines)
        {
            if (line->Enabled() && LayerMask::Contains(camera->CullingMask(), line->GameObject()->Layer()))
            {
                DrawItem item;
                item.kind = DrawItem::Kind::Line;
                item.line = line;
                items.push_back(std::move(item));
            }
        }
    }
    // No camera filters the overlays, so graphics on every layer are included.
    AddCanvases(overlays, LayerMask::Everything, items);
    return items;
}

} // namespace Engine

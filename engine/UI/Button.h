#pragma once

#include "engine/Core/Unit.h"
#include "engine/Scenes/Component.h"
#include "engine/Streams/Subject.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine
{

// A button: a click on its object (or on a graphic under it) emits on OnClick while it is
// interactable and active. Click() does what a click does, for code and tests. Main thread
// only; subscribers run inside the click, in subscription order.
class Button : public Component, public IPointerClickHandler
{
public:
    Observable<Unit> OnClick() const { return _onClick; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void Click();
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDestroy() override { _onClick.OnCompleted(); }

private:
    Subject<Unit> _onClick;
    bool _interactable = true;
};

} // namespace Engine

#pragma once

namespace ZQ::SceneLoom::Sample
{

// Adds the sample's two scenes to the build list of the current frame loop: "SceneA" (a
// view and its starter) and "SceneB" (its starter).
void RegisterSampleScenes();

} // namespace ZQ::SceneLoom::Sample

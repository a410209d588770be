#pragma once

#include <exception>

namespace Tessel
{

// How a scene the game started in tells the player that its start failed: the error popup,
// whose retry runs the start-up again from the title. A forced update shows nothing more: its
// version popup is up already. Main thread only.
struct SceneStartFailure
{
    static void Show(std::exception_ptr error);
};

} // namespace Tessel

#pragma once

#include "engine/Streams/Disposable.h"

#include <curl/curl.h>

#include <cstdint>
#include <vector>

namespace Engine
{

class FrameLoop;

// The owner of one running curl transfer, told by the pump when the transfer ends.
class IWebTransfer
{
public:
    virtual ~IWebTransfer() = default;
    // The transfer ended with this code (CURLE_OPERATION_TIMEDOUT when its time-out ran out);
    // the easy handle is already out of the multi handle and now belongs to the owner alone.
    virtual void OnTransferEnded(CURLcode code) = 0;
    // The loop is ending with the transfer still running; the handle is out of the multi handle.
    virtual void OnPumpDestroyed() = 0;
};

// One curl multi handle per frame loop, created on first use (FrameLoop::Service) and
// destroyed with the loop. No threads: an Update hook advances every transfer once per frame,
// checks the time-outs, and then tells the owners of ended transfers, in the order curl
// reports them, still in the Update phase on the main thread. An owner may add or remove
// transfers from inside its notification. Time-outs count unscaled frame time, so pausing
// the game with time scale 0 does not stop them.
//
// The pump also installs the loop's idle wait: the real-time driver then waits for the next
// frame in curl_multi_poll, waking as soon as a socket of a transfer is ready.
class WebRequestPump
{
public:
    explicit WebRequestPump(FrameLoop& loop);
    ~WebRequestPump();
    WebRequestPump(const WebRequestPump&) = delete;
    WebRequestPump& operator=(const WebRequestPump&) = delete;

    // The pump of the current frame loop.
    static WebRequestPump& Current();

    // Starts driving the easy handle; a time-out of 0 seconds or less means none.
    void Add(CURL* easy, IWebTransfer& owner, double timeoutSeconds);
    // Stops driving the handle without telling its owner; unknown handles are ignored.
    void Remove(CURL* easy);
    std::size_t InFlightCount() const { return _transfers.size(); }

    // An easy handle with every option at its default: a spare one given back earlier, reset,
    // or a new one. Reusing handles keeps their buffers, which a new handle allocates and
    // clears again for every request.
    CURL* TakeHandle();
    // Takes back a handle that is no longer driven, keeping a few as spares.
    void GiveBack(CURL* easy);

    // One step of every transfer; the frame loop runs it in its Update phase.
    void Pump();
    // Waits up to the given seconds for socket activity of the transfers (or just the time
    // when none is in flight).
    void WaitForActivity(double seconds);

private:
    struct Transfer
    {
        std::uint64_t id;
        CURL* easy;
        IWebTransfer* owner;
        double deadline; // unscaled time; 0 when the transfer has no time-out
    };
    struct Ended
    {
        std::uint64_t id;
        CURLcode code;
    };
    std::vector<Transfer>::iterator Find(CURL* easy);
    void CollectEnded(std::vector<Ended>& ended);

    FrameLoop& _loop;
    CURLM* _multi;
    std::vector<Transfer> _transfers;
    std::vector<CURL*> _spareHandles;
    std::uint64_t _nextId = 1;
    Disposable _hook;
};

} // namespace Engine

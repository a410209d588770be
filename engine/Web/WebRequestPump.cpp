/*
 * Drives every curl transfer of one frame loop from a single multi handle. Add puts an easy handle
 * into both the multi handle and _transfers. Each Update, Pump lets CollectEnded list the ids of
 * finished and timed-out transfers, then detaches each one before telling its owner. Between
 * frames the idle wait sleeps in curl, and easy handles circulate through TakeHandle and GiveBack.
 */
#include "engine/Web/WebRequestPump.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{

namespace
{
void InitialiseCurlOnce()
{
    // The static local runs curl's global set-up once per process; later pumps only test the
    // stored result.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK)
    {
        throw std::runtime_error("WebRequestPump: curl_global_init failed");
    }
}

// Enough spares for the requests that a game keeps in flight at once.
constexpr std::size_t MaxSpareHandles = 8;

// Frame deltas are single-precision; the tolerance keeps 600 steps of 1/60 s equal to 10 s.
constexpr double DeadlineTolerance = 1e-6;
} // namespace

WebRequestPump::WebRequestPump(FrameLoop& loop) : _loop(loop)
{
    InitialiseCurlOnce();
    _multi = curl_multi_init();
    if (!_multi)
    {
        throw std::runtime_error("WebRequestPump: curl_multi_init failed");
    }
    _hook = loop.AddHook(FramePhase::Update, [this] { Pump(); });
    loop.SetIdleWait([this](double seconds) { WaitForActivity(seconds); });
}

WebRequestPump::~WebRequestPump()
{
    // The hook and the idle wait both capture this, so they are taken off the loop before anything
    // they use goes away.
    _hook.Dispose();
    _loop.SetIdleWait({});
    // The list is emptied first, so an owner that calls Remove from OnPumpDestroyed finds no entry
    // and cannot disturb this iteration.
    auto remaining = std::move(_transfers);
    _transfers.clear();
    for (auto& transfer : remaining)
    {
        curl_multi_remove_handle(_multi, transfer.easy);
        transfer.owner->OnPumpDestroyed();
    }
    curl_multi_cleanup(_multi);
    for (auto* easy : _spareHandles)
    {
        curl_easy_cleanup(easy);
    }
}

WebRequestPump& WebRequestPump::Current()
{
    return FrameLoop::Current().Service<WebRequestPump>();
}

std::vector<WebRequestPump::Transfer>::iterator WebRequestPump::Find(CURL* easy)
{
    return std::find_if(_transfers.begin(), _transfers.end(),
                        [easy](const Transfer& t) { return t.easy == easy; });
}

CURL* WebRequestPump::TakeHandle()
{
    if (_spareHandles.empty())
    {
        return curl_easy_init();
    }
    auto* easy = _spareHandles.back();
    _spareHandles.pop_back();
    curl_easy_reset(easy);
    return easy;
}

void WebRequestPump::GiveBack(CURL* easy)
{
    if (!easy)
    {
        return;
    }
    if (_spareHandles.size() < MaxSpareHandles)
    {
        _spareHandles.push_back(easy);
        return;
    }
    curl_easy_cleanup(easy);
}

void WebRequestPump::Add(CURL* easy, IWebTransfer& owner, double timeoutSeconds)
{
    if (Find(easy) != _transfers.end())
    {
        throw std::logic_error("WebRequestPump: the transfer is already running");
    }
    // curl must accept the handle before it is recorded; a failure then leaves no entry behind.
    if (curl_multi_add_handle(_multi, easy) != CURLM_OK)
    {
        throw std::runtime_error("WebRequestPump: curl_multi_add_handle failed");
    }
    const double deadline = timeoutSeconds > 0 ? Time::UnscaledTime() + timeoutSeconds : 0;
    _transfers.push_back(Transfer{_nextId++, easy, &owner, deadline});
}

void WebRequestPump::Remove(CURL* easy)
{
    auto it = Find(easy);
    if (it == _transfers.end())
    {
        return;
    }
    curl_multi_remove_handle(_multi, easy);
    _transfers.erase(it);
}

// Fills the list without telling anyone, so no owner can change _transfers during the loops here.
void WebRequestPump::CollectEnded(std::vector<Ended>& ended)
{
    int running = 0;
    curl_multi_perform(_multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        auto it = Find(message->easy_handle);
        if (it != _transfers.end())
        {
            ended.push_back(Ended{it->id, message->data.result});
        }
    }
    const double now = Time::UnscaledTime();
    for (const auto& transfer : _transfers)
    {
        // A transfer that curl finished in this same step keeps its real result, even when its
        // deadline has passed too.
        const bool alreadyEnded =
            std::any_of(ended.begin(), ended.end(), [&](const Ended& e) { return e.id == transfer.id; });
        if (transfer.deadline > 0 && now >= transfer.deadline - DeadlineTolerance && !alreadyEnded)
        {
            ended.push_back(Ended{transfer.id, CURLE_OPERATION_TIMEDOUT});
        }
    }
}

void WebRequestPump::Pump()
{
    if (_transfers.empty())
    {
        return;
    }
    std::vector<Ended> ended;
    CollectEnded(ended);
    // Owners may start or end other transfers when told, so each one is looked up again.
    for (const auto& end : ended)
    {
        // Ids are not reused, so a handle removed and added again by an earlier owner is not
        // mistaken for the ended transfer.
        auto it = std::find_if(_transfers.begin(), _transfers.end(),
                               [&](const Transfer& t) { return t.id == end.id; });
        if (it == _transfers.end())
        {
            continue;
        }
        // The owner is copied out because erase invalidates the iterator; by the time of the call
        // it may reuse or give back the handle.
        auto* owner = it->owner;
        curl_multi_remove_handle(_multi, it->easy);
        _transfers.erase(it);
        owner->OnTransferEnded(end.code);
    }
}

void WebRequestPump::WaitForActivity(double seconds)
{
    // Rounding up turns 0.4 ms into 1 ms; rounding down would give 0 and make the wait spin.
    auto milliseconds = static_cast<long>(std::ceil(seconds * 1000.0));
    // A transfer added since the last step (or one with a timer due) wants a step at once: a
    // new request then starts connecting without waiting for the rest of the frame.
    long wanted = -1;
    if (!_transfers.empty() && curl_multi_timeout(_multi, &wanted) == CURLM_OK && wanted >= 0 &&
        wanted < milliseconds)
    {
        milliseconds = wanted;
    }
    // Unlike curl_multi_wait, this call also sleeps for the full time when there are no sockets to
    // watch.
    curl_multi_poll(_multi, nullptr, 0, static_cast<int>(milliseconds), nullptr);
}

} // namespace Engine

#pragma once

#include <exception>
#include <string>

namespace Tessel
{

// Plays the start-up as a player would, looking at the loaded scenes once per Step (call it
// every frame): answers the service-terms popup as told, presses the title's start button,
// confirms the content download and acknowledges the version notice. The start-up is over when a scene past
// the title has built its content (Completed), when the terms were refused and the title came back
// (TermsRefused), or when a scene's start failed or an error popup showed (Failed, with the message).
class BootScript
{
public:
    enum class Outcome
    {
        Running,
        Completed,
        TermsRefused,
        Failed,
    };

    explicit BootScript(bool agreeTerms) : _agreeTerms(agreeTerms) {}

    void Step();
    Outcome Result() const { return _outcome; }
    const std::string& FailureMessage() const { return _failureMessage; }

private:
    void Fail(std::string message);

    bool _agreeTerms;
    bool _refusedTerms = false;
    Outcome _outcome = Outcome::Running;
    std::string _failureMessage;
};

} // namespace Tessel

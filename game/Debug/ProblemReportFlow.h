#pragma once

#include <string>

namespace Tessel
{

// Sending a problem report from a screen: collects it now (the screenshot shows the screen as it
// is), sends it in the background and tells the result in a notice ("不具合報告"). Without the
// webhook settings the notice says that reports are not set up. Main thread only.
class ProblemReportFlow
{
public:
    static void Send(std::string source, std::string comment);
};

} // namespace Tessel

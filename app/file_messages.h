#pragma once

#include <QString>
#include <string>

namespace zw {

// Why a chosen file could not be opened, naming it whole: "The file NAME could not be
// found." when nothing is there (also a dangling link), otherwise the reason the open gave
// (a directory, a device, no permission).
QString OpenFailureMessage(const std::string& path, const std::string& reason);

// A compared file that failed while it was being read, with the reader's reason, e.g.
// "The file NAME changed while being compared; run Match Files again."
QString ReadFailureMessage(const std::string& path, const std::string& reason);

}  // namespace zw

#pragma once
#include <string>

namespace ads {

// What every catch-all of the ad code does with the error it caught: a crash-report mail
// through the scene's GeneralScript, with the fixed context "function not set". Without a
// living GeneralScript the report is lost, as the crash-report service documents.
void ReportCaught(const std::string& message);

}  // namespace ads

#pragma once
#include <map>
#include <string>
#include <vector>

// Every saved value of a save folder's progress.db, read as any SQLite tool would:
// key -> value as text. Empty when there is no readable file.
std::map<std::string, std::string> SaveRows(const std::string& saveDir);

// The rows of an autoplay report (CSV with a header line): each row's numbers.
struct ReportRow {
    double Time = 0.0;
    long long Balance = 0, Earned = 0, Spent = 0, Bought = 0, Customers = 0, Staff = 0;
};
std::vector<ReportRow> ReportRows(const std::string& path);

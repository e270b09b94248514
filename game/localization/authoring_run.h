#pragma once
// The authoring run as a terminal tool uses it: fills a word-database file
// from the translation endpoint, word by word, and writes it back.
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace torvu {

struct AuthoringRunOptions {
  std::filesystem::path databaseFile;
  std::string endpointHost;  // "https://host" or "http://host:port", nothing after the host but a "/"
  double timeoutSeconds = 10;
  std::size_t maxResponseBytes = 64 * 1024;
};

enum AuthoringRunStatus { kRunFinished = 0, kRunStopped = 1, kRunNotStarted = 2 };

// Resumes at the first unfinished word and goes on until every waiting word
// is done or a request fails; the database is written back either way, with
// every translation received. Temporary files of earlier runs that were cut
// short while writing it back are removed first. Progress goes to `out`,
// problems to `err`.
AuthoringRunStatus RunAuthoring(const AuthoringRunOptions& options, std::ostream& out, std::ostream& err);

// Whether `host` is an http or https scheme and host (with an optional port) and nothing more.
bool IsEndpointHost(const std::string& host);

}  // namespace torvu

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test as an ordinary user, for the cases where file permissions must bite: in
// the test process itself when the tests do not run as root, else in a forked child that has
// dropped to the user "nobody" (root is not stopped by permission bits). The piece answers what
// it found wrong, one line per problem, or nothing.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

struct UnprivilegedUser {
  uid_t uid;
  gid_t gid;
};

// The user the piece runs as; none when the tests run as root and there is no "nobody".
inline std::optional<UnprivilegedUser> FindUnprivilegedUser() {
  if (::geteuid() != 0) return UnprivilegedUser{::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return UnprivilegedUser{nobody->pw_uid, nobody->pw_gid};
}

struct UnprivilegedResult {
  bool ran = false;
  std::string problems;  // as the piece answered them, or why the child failed
};

inline UnprivilegedResult RunUnprivileged(const std::function<std::string()>& piece) {
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) return {};
  if (::geteuid() != 0) return {true, piece()};

  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {true, "no pipe to the child"};
  const pid_t child = ::fork();
  if (child < 0) return {true, "cannot fork"};
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string report;
    if (::setgroups(0, nullptr) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0) {
      report = "cannot drop to nobody";
    } else {
      report = piece();
    }
    std::size_t done = 0;
    while (done < report.size()) {
      const ssize_t put = ::write(pipeEnds[1], report.data() + done, report.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    ::_exit(0);  // none of the parent's exit handlers run twice
  }
  ::close(pipeEnds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "the child did not finish\n";
  return {true, report};
}

// Collects a piece's problems.
class PieceReport {
 public:
  void Expect(bool holds, const std::string& what) {
    if (!holds) text_ += what + "\n";
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

/// The hatrush program built beside the tests, started with its arguments and left running:
/// a test reads its output line by line as it comes, sends it a signal, and waits for its end.
class ProgramProcess {
 public:
  explicit ProgramProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::dup2(fds[1], STDERR_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      std::vector<char*> argv;
      std::string program = HATRUSH_BINARY;
      argv.push_back(program.data());
      std::vector<std::string> copies = args;
      for (std::string& a : copies)
        argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~ProgramProcess() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) ::close(out_);
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  /// Reads output until a line containing text has come (true), the program ended or the
  /// seconds ran out (false). Everything read is kept in output().
  bool WaitForLine(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (HasLine(text)) return true;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) return HasLine(text);
      output_.append(buffer, static_cast<size_t>(n));
    }
    return HasLine(text);
  }
  void Signal(int signal) { ::kill(pid_, signal); }
  /// Waits for the end and returns the exit status (-1 if killed by a signal); the rest of the
  /// output is read.
  int Wait() {
    char buffer[4096];
    ssize_t n;
    while (out_ >= 0 && (n = ::read(out_, buffer, sizeof buffer)) > 0)
      output_.append(buffer, static_cast<size_t>(n));
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }

 private:
  bool HasLine(const std::string& text) const {
    const size_t at = output_.find(text);
    return at != std::string::npos && output_.find('\n', at) != std::string::npos;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool waited_ = false;
  std::string output_;
};

}  // namespace testing_support

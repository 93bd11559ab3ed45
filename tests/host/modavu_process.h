// The modavu binary started in a process of its own, as a user starts it, for the tests that need
// its real signals, exit statuses and output streams.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>

#include <string>
#include <vector>

extern char** environ;

// Starts modavu with these arguments in directory, with the environment less the variables named
// in `unset` and with `extra` ("NAME=value") added; standard output and error go to the files
// named. Its pid.
inline pid_t SpawnModavu(const std::vector<std::string>& args, const std::string& directory,
                         const std::vector<std::string>& unset, const std::vector<std::string>& extra,
                         const std::string& out, const std::string& err) {
  std::vector<std::string> words = {MODAVU_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool dropped = false;
    for (const std::string& name : unset) dropped = dropped || entry.rfind(name + "=", 0) == 0;
    if (!dropped) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, MODAVU_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

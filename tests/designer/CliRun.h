#pragma once

// The real resivo-cli run with the given arguments, for the tests that compare the window's
// output with the command line's.
#include <QByteArray>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace designer_test {

struct CliRun {
    int status = -1; // the exit status, -1 when it did not exit
    QByteArray out;
    QByteArray err;
};

// Reads a pipe to its end.
inline QByteArray Drain(int descriptor) {
    QByteArray text;
    char buffer[65536];
    for (ssize_t got = 0; (got = read(descriptor, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, got);
    }
    close(descriptor);
    return text;
}

// Started with posix_spawn rather than QProcess: the thread sanitizer refuses a child of a
// fork that starts threads, and QProcess forks. The refusals are short, so stderr is read
// after stdout without filling its pipe.
inline CliRun RunCliProgram(const char *program, const std::vector<std::string> &given) {
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), given.begin(), given.end());
    std::vector<char *> argv;
    for (std::string &argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int output[2];
    int errors[2];
    CliRun run;
    if (pipe(output) != 0 || pipe(errors) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    close(errors[1]);
    run.out = Drain(output[0]);
    run.err = Drain(errors[0]);
    int status = 0;
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

} // namespace designer_test

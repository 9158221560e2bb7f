// Stands in for the client in the launcher's tests. It writes its arguments, one a line, to
// "<its own path>.args"; when "<its own path>.wait" exists it keeps running until it is ended,
// and when "<its own path>.ignore-term" exists it ignores SIGTERM too.

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string selfPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<size_t>(n));
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string self = selfPath();
    if (self.empty()) return 2;
    if (exists(self + ".ignore-term")) std::signal(SIGTERM, SIG_IGN);

    // Written whole, then renamed: the test never reads half of it.
    const std::string tmp = self + ".args.tmp";
    if (FILE* f = std::fopen(tmp.c_str(), "w")) {
        for (int i = 1; i < argc; ++i)
            std::fprintf(f, "%s\n", argv[i]);
        std::fclose(f);
        std::rename(tmp.c_str(), (self + ".args").c_str());
    }
    if (exists(self + ".wait"))
        for (;;)
            ::pause();
    return 0;
}

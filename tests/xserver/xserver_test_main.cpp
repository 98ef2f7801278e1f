#include "platform/db/Engine.h"
#include "support/TestEnvironment.h"
#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The window tests of this program run on a real X server (Qt's xcb platform), where the window system itself
// gives the windows their activation and the widgets their focus. The program starts its own virtual X server
// on a free display and stops it at the end; listing the tests needs none.
namespace
{

struct Xvfb {
    pid_t pid = -1;

    // The display number, or -1 (told on stderr) when the server did not start.
    int iniciar()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return -1;
        pid = fork();
        if (pid < 0)
            return -1;
        if (pid == 0) {
            // The server ends with this program, however it ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            if (FILE *nulo = freopen("/dev/null", "w", stderr))
                (void)nulo;
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string lido;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            lido += c;
        close(fds[0]);
        if (lido.empty()) {
            std::fprintf(stderr, "Xvfb did not start (is it installed? bash scripts/install-deps.sh)\n");
            parar();
            return -1;
        }
        return std::stoi(lido);
    }
    void parar()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            pid = -1;
        }
    }
};

bool soListar(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    Xvfb x;
    if (soListar(argc, argv)) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else {
        const int display = x.iniciar();
        if (display < 0)
            return 1;
        setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The virtual server has no session bus: without an address the D-Bus library would try to start one
        // for the display.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
    int r = 0;
    {
        db::EngineShutdown engine;
        testsupport::setTestEnvironment();
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        r = RUN_ALL_TESTS();
    }
    x.parar();
    return r;
}

// Starts a program on the X server of $DISPLAY and reports, from outside the program, when its
// window appeared: the time from the fork to the first top-level window being mapped, and to the
// first drawing into that window (a Damage event: the program has put its first frame on screen).
// Then the program is killed, so that it writes nothing on the way out.
//
//   startup_launch PROGRAM [ARGS...]   prints "mapped_ms=... painted_ms=..." on success
//
// Meant for a private X server (xvfb-run -a) on which no other client maps windows.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Freer
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Freer>;

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no Damage extension\n");
        return 2;
    }
    Reply<xcb_damage_query_version_reply_t>(
        xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    Reply<xcb_generic_error_t> error(
        xcb_request_check(connection, xcb_change_window_attributes_checked(connection, screen->root,
                                                                           XCB_CW_EVENT_MASK, &mask)));
    if (error) {
        std::fprintf(stderr, "cannot watch the root window\n");
        return 2;
    }
    // Drawing into any window on the screen damages the root's tree: one damage object on the
    // root sees the first frame even when it comes before this process learns of the mapping.
    const xcb_damage_damage_t rootDamage = xcb_generate_id(connection);
    xcb_damage_create(connection, rootDamage, screen->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection);
    // Drain whatever the server reports about the screen as it is now.
    while (Reply<xcb_generic_event_t>(xcb_poll_for_event(connection))) {
    }

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        close(xcb_get_file_descriptor(connection));
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0)
        return 2;

    double mapped = -1, painted = -1;
    const int fd = xcb_get_file_descriptor(connection);
    while (painted < 0) {
        if (NowMs() - start > 60000) {
            std::fprintf(stderr, "no window within 60 s\n");
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before its window was shown\n");
            return 1;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 50);
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
                if (mapped < 0 && !map->override_redirect && map->event == screen->root)
                    mapped = NowMs() - start;
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && mapped >= 0) {
                auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event.get());
                if (notify->area.width > 1 && notify->area.height > 1)
                    painted = NowMs() - start;
            }
        }
        if (xcb_connection_has_error(connection))
            break;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    if (painted < 0)
        return 1;
    std::printf("mapped_ms=%.2f painted_ms=%.2f\n", mapped, painted);
    return 0;
}

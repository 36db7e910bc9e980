/* MapWait: starts a program and reports how long it took from exec to its first viewable
 * window, then stays as the program's parent until the program ends.
 *
 *     MapWait program [arguments...]
 *     MapWait --shown-by pid command [arguments...]
 *
 * Prints one line "<pid> <milliseconds> <CPU milliseconds>" as soon as a window whose _NET_WM_PID
 * is the program's pid is mapped (through the window manager or override-redirect), or
 * "<pid> -1 -1" when none is within 30 seconds. The CPU time is what the program's threads have
 * run until then (/proc/<pid>/task/<tid>/schedstat): unlike the elapsed time it does not grow
 * when other work on the machine holds the program back. Exits with the program's status.
 * Watching X events rather than polling with xwininfo keeps the measurement free of the
 * polling's own delay.
 *
 * With --shown-by it times a window of a program that already runs: it runs the command (such
 * as "xdotool click 1" over one of the program's buttons) to its end and prints the same line
 * for pid, counted from the command's end to the first window of pid that becomes viewable, the
 * CPU time being what pid ran in between. A button acts on its release, the command's last
 * act. Exits with status 0 when a window was shown. */
#include <xcb/xcb.h>

#include <dirent.h>

#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum
{
    TimeoutMs = 30000
};

static int child_status = -1; /* set once the program has been reaped */

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static xcb_atom_t intern(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

static int window_pid(xcb_connection_t *c, xcb_window_t window, xcb_atom_t net_wm_pid)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), NULL);
    int pid = -1;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = (int)*(uint32_t *)xcb_get_property_value(reply);
    free(reply);
    return pid;
}

static int viewable(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), NULL);
    int result = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return result;
}

/* The run time of all the program's threads so far, in milliseconds; -1 when unknown. */
static double run_time_ms(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *tasks = opendir(path);
    if (!tasks)
        return -1;
    unsigned long long total = 0;
    struct dirent *task;
    while ((task = readdir(tasks))) {
        if (task->d_name[0] == '.')
            continue;
        char stat_path[320];
        snprintf(stat_path, sizeof stat_path, "%s/%s/schedstat", path, task->d_name);
        FILE *file = fopen(stat_path, "r");
        unsigned long long ns = 0;
        if (file && fscanf(file, "%llu", &ns) == 1)
            total += ns;
        if (file)
            fclose(file);
    }
    closedir(tasks);
    return total / 1e6;
}

enum
{
    MaxWatched = 256
};

/* Every window created at the top level is watched, beside those the caller already watches;
 * after each batch of events the watched windows of the program are asked whether they are
 * viewable. Asking, rather than waiting for the window's own MapNotify, also catches a window
 * that the window manager maps before its frame: the frame's MapNotify arrives through the root
 * window. A program that MapWait started is also reaped here when it ends first. */
static xcb_window_t wait_for_map(xcb_connection_t *c, pid_t pid, int own_child, double start,
                                 xcb_window_t *watched, int count)
{
    const xcb_atom_t net_wm_pid = intern(c, "_NET_WM_PID");
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    struct pollfd fd = {.fd = xcb_get_file_descriptor(c), .events = POLLIN};
    for (;;) {
        int seen = 0;
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(c))) {
            seen = 1;
            if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY && count < MaxWatched) {
                watched[count] = ((xcb_create_notify_event_t *)event)->window;
                xcb_change_window_attributes(c, watched[count++], XCB_CW_EVENT_MASK, &mask);
            }
            free(event);
        }
        for (int i = 0; seen && i < count; ++i)
            if (viewable(c, watched[i]) && window_pid(c, watched[i], net_wm_pid) == pid)
                return watched[i];
        if (xcb_connection_has_error(c) || (own_child && waitpid(pid, &child_status, WNOHANG) == pid))
            return XCB_WINDOW_NONE;
        const int left = (int)(start + TimeoutMs - now_ms());
        if (left <= 0)
            return XCB_WINDOW_NONE;
        poll(&fd, 1, left < 100 ? left : 100);
    }
}

/* The program's top-level windows that are not viewable now: a window that was shown before
 * and hidden again is not created anew when it is shown the next time. */
static int hidden_windows_of(xcb_connection_t *c, xcb_window_t root, pid_t pid, xcb_window_t *watched)
{
    const xcb_atom_t net_wm_pid = intern(c, "_NET_WM_PID");
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), NULL);
    if (!tree)
        return 0;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    int count = 0;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && count < MaxWatched; ++i) {
        if (viewable(c, children[i]) || window_pid(c, children[i], net_wm_pid) != pid)
            continue;
        watched[count] = children[i];
        xcb_change_window_attributes(c, watched[count++], XCB_CW_EVENT_MASK, &mask);
    }
    free(tree);
    return count;
}

static pid_t run(char **argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

static void report(pid_t pid, xcb_window_t window, double elapsed, double cpu)
{
    if (window != XCB_WINDOW_NONE)
        printf("%d %.1f %.1f\n", (int)pid, elapsed, cpu);
    else
        printf("%d -1 -1\n", (int)pid);
    fflush(stdout);
}

static int time_shown_by(xcb_connection_t *c, xcb_window_t root, pid_t pid, char **command)
{
    xcb_window_t watched[MaxWatched];
    const int count = hidden_windows_of(c, root, pid, watched);
    const pid_t runner = run(command);
    int status = 0;
    if (runner < 0 || waitpid(runner, &status, 0) != runner || !WIFEXITED(status) || WEXITSTATUS(status)) {
        fprintf(stderr, "MapWait: %s failed\n", command[0]);
        return 2;
    }
    const double start = now_ms();
    const double cpu = run_time_ms(pid);
    const xcb_window_t window = wait_for_map(c, pid, 0, start, watched, count);
    report(pid, window, now_ms() - start, run_time_ms(pid) - cpu);
    xcb_disconnect(c);
    return window != XCB_WINDOW_NONE ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: MapWait program [arguments...] | --shown-by pid command [arguments...]\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "MapWait: cannot open the X display\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL)); /* selection in place */

    if (strcmp(argv[1], "--shown-by") == 0) {
        if (argc < 4) {
            fprintf(stderr, "usage: MapWait --shown-by pid command [arguments...]\n");
            return 2;
        }
        return time_shown_by(c, root, (pid_t)atoi(argv[2]), argv + 3);
    }

    const double start = now_ms();
    const pid_t pid = run(argv + 1);
    if (pid < 0)
        return 2;
    xcb_window_t watched[MaxWatched];
    const xcb_window_t window = wait_for_map(c, pid, 1, start, watched, 0);
    const double elapsed = now_ms() - start;
    const double cpu = run_time_ms(pid);
    xcb_disconnect(c);
    report(pid, window, elapsed, cpu);

    while (child_status == -1 && waitpid(pid, &child_status, 0) < 0 && errno == EINTR)
        ;
    if (child_status == -1)
        return 2;
    return WIFEXITED(child_status) ? WEXITSTATUS(child_status) : 128 + WTERMSIG(child_status);
}

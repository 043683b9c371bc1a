// until-mapped TITLE PROGRAM [ARG ...]: starts the program and ends it as soon as a
// top-level window titled TITLE is mapped on the X display, so that a whole-process
// timer measures start-up to the window on screen. Exit 0 when the window came, 1 when
// the program ended or 30 seconds passed without it, 2 on bad use.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The window's title: _NET_WM_NAME where set, else WM_NAME.
std::string Title(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netName, xcb_atom_t utf8) {
  for (const auto& [property, type] :
       {std::pair{netName, utf8}, std::pair<xcb_atom_t, xcb_atom_t>{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, property, type, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                          &std::free);
    if (reply && xcb_get_property_value_length(reply.get()) > 0)
      return {static_cast<const char*>(xcb_get_property_value(reply.get())),
              static_cast<size_t>(xcb_get_property_value_length(reply.get()))};
  }
  return {};
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARG ...]\n", argv[0]);
    return 2;
  }
  const std::string wanted = argv[1];
  int screenIndex = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenIndex);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return 2;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenIndex; ++i) xcb_screen_next(&it);
  const xcb_window_t root = it.data->root;
  // Listen before the program starts, so that no map is missed.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t netName = Atom(c, "_NET_WM_NAME"), utf8 = Atom(c, "UTF8_STRING");
  xcb_flush(c);

  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }

  int status = 1;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  while (status != 0 && std::chrono::steady_clock::now() < deadline) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (Title(c, map->window, netName, utf8) == wanted) status = 0;
      }
      std::free(e);
    }
    if (status == 0 || xcb_connection_has_error(c)) break;
    if (waitpid(child, nullptr, WNOHANG) == child) {
      ended = true;
      break;
    }
    poll(&fd, 1, 100);
  }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  xcb_disconnect(c);
  return status;
}

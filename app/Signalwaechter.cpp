// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Signalwaechter.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fravo::gui {

namespace {

// Carries Unix signals into the Qt event loop: the handler writes the number into a pipe, and a
// notifier reads it and emits empfangen. The pipe is global because a handler receives no object;
// an open rohr[0] also marks that a watcher exists.
int rohr[2] = {-1, -1}; // read end, write end

extern "C" void beimSignal(int signal) {
    // only what is safe in a signal handler: one write, errno left as it was
    const int gesichert = errno;
    const unsigned char nr = static_cast<unsigned char>(signal);
    // The pipe does not block, so a full one drops the byte instead of halting the program inside
    // the handler.
    [[maybe_unused]] const ssize_t n = ::write(rohr[1], &nr, 1);
    errno = gesichert;
}

} // namespace

Signalwaechter::Signalwaechter(std::initializer_list<int> signale, QObject* parent) : QObject(parent) {
    // A second watcher, or one without a pipe, stays inactive and installs no handlers.
    if (rohr[0] >= 0 || ::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(rohr[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char nr = 0;
        // Empties the pipe; the non-blocking read ends the loop.
        while (::read(rohr[0], &nr, 1) == 1)
            emit empfangen(nr);
    });
    for (const int s : signale) {
        struct sigaction neu {};
        neu.sa_handler = beimSignal;
        sigemptyset(&neu.sa_mask);
        neu.sa_flags = SA_RESTART;
        struct sigaction alt {};
        if (::sigaction(s, &neu, &alt) == 0) vorher_.emplace_back(s, alt);
    }
}

// Handlers go back before the pipe closes, or one could write to a closed descriptor.
Signalwaechter::~Signalwaechter() {
    for (const auto& [s, alt] : vorher_)
        ::sigaction(s, &alt, nullptr);
    if (!notifier_) return;
    delete notifier_;
    ::close(rohr[0]);
    ::close(rohr[1]);
    rohr[0] = rohr[1] = -1;
}

} // namespace fravo::gui

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Logout, shutdown, a closed terminal or Ctrl+C end the program by a signal
// (SIGTERM, SIGHUP, SIGINT). Without a handler the process would die at once and
// lose what was typed since the last recovery copy. The handler only writes the
// signal number into a pipe; the event loop reads it and emits empfangen, where
// the window can secure its text before it ends.

#include <QObject>
#include <csignal>
#include <initializer_list>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace fravo::gui {

class Signalwaechter : public QObject {
    Q_OBJECT
  public:
    // One watcher at a time; it restores the handlers it found when it goes.
    explicit Signalwaechter(std::initializer_list<int> signale, QObject* parent = nullptr);
    ~Signalwaechter() override;
    Signalwaechter(const Signalwaechter&) = delete;
    Signalwaechter& operator=(const Signalwaechter&) = delete;

    bool aktiv() const { return notifier_ != nullptr; }

  signals:
    void empfangen(int signal);

  private:
    QSocketNotifier* notifier_ = nullptr;
    std::vector<std::pair<int, struct sigaction>> vorher_;
};

} // namespace fravo::gui

// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's local socket (AF_UNIX, a file in the temporary folder): the listening end
// that takes requests one line at a time, and the call a later copy makes to hand its request
// over. Only the user's own processes are heard or answered, checked on the socket itself.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <list>
#include <memory>
#include <string>

// Sends request to the copy listening at path; false when nobody of this user listens there.
// Connecting and sending wait a second at most.
bool SendToRunningCopy(const std::string& path, const QByteArray& request);

class QtInstanceServer : public QObject {
 public:
  // The server is the context for whatever the handler leaves for later.
  using LineHandler = std::function<void(QObject* server, const QByteArray& line)>;

  // Listens at path, or answers null. A file already at path is replaced only when
  // replaceLeftover is true (the caller knows nobody answers there); otherwise the listen fails.
  // Each whole line a client sends goes to onLine, its new line included; a client whose
  // unfinished line grows beyond longestLine bytes is cut off.
  static std::unique_ptr<QtInstanceServer> Listen(const std::string& path, bool replaceLeftover,
                                                  qsizetype longestLine, LineHandler onLine);
  ~QtInstanceServer() override;
  // Stops listening and removes the socket file at once; the object itself may go later.
  void Close();
  QtInstanceServer(const QtInstanceServer&) = delete;
  QtInstanceServer& operator=(const QtInstanceServer&) = delete;

 private:
  struct Client {
    int fd = -1;
    QByteArray pending;
    QSocketNotifier* notifier = nullptr;  // a child of the server
  };

  QtInstanceServer(int fd, std::string path, qsizetype longestLine, LineHandler onLine);
  void Accept();
  void Serve(Client* client);
  void Drop(Client* client);

  int fd_;
  std::string path_;
  qsizetype longestLine_;
  LineHandler onLine_;
  QSocketNotifier notifier_;
  std::list<Client> clients_;
  unsigned long long inode_ = 0;  // the socket file this server made, removed when it goes
  unsigned long long device_ = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's local socket, on the system's own AF_UNIX calls: the check for a running
// copy happens before the program's first window, so it stays as small as a connect and a write.
#include "platform/qt/qt_instance.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

bool AddressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// The socket's far end runs as this user. The socket file's mode keeps others out already; this
// also holds where another user's socket sits under the name, or the mode could not be set.
bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

bool SendAll(int fd, const QByteArray& data) {
  qsizetype sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.constData() + sent,
                             static_cast<std::size_t>(data.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

}  // namespace

bool SendToRunningCopy(const std::string& path, const QByteArray& request) {
  sockaddr_un address;
  if (!AddressOf(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Bounds the wait for a busy copy's queue of connections, and for room to write.
  const timeval second{.tv_sec = 1, .tv_usec = 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second);
  int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (connected != 0 && errno == EINTR) {
    connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (connected != 0 && errno == EISCONN) connected = 0;
  }
  const bool answered = connected == 0 && PeerIsThisUser(fd);
  if (answered) SendAll(fd, request);
  ::close(fd);
  return answered;
}

std::unique_ptr<QtInstanceServer> QtInstanceServer::Listen(const std::string& path,
                                                           bool replaceLeftover,
                                                           qsizetype longestLine,
                                                           LineHandler onLine) {
  sockaddr_un address;
  if (!AddressOf(path, address)) return nullptr;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  auto bindHere = [&] {
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  bool bound = bindHere();
  if (!bound && errno == EADDRINUSE && replaceLeftover) {
    ::unlink(path.c_str());
    bound = bindHere();
  }
  struct stat made {};
  if (bound && (::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 ||
                ::lstat(path.c_str(), &made) != 0 || ::listen(fd, SOMAXCONN) != 0)) {
    ::unlink(path.c_str());
    bound = false;
  }
  if (!bound) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<QtInstanceServer> server(
      new QtInstanceServer(fd, path, longestLine, std::move(onLine)));
  server->inode_ = made.st_ino;
  server->device_ = made.st_dev;
  return server;
}

QtInstanceServer::QtInstanceServer(int fd, std::string path, qsizetype longestLine,
                                   LineHandler onLine)
    : fd_(fd),
      path_(std::move(path)),
      longestLine_(longestLine),
      onLine_(std::move(onLine)),
      notifier_(fd, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { Accept(); });
}

QtInstanceServer::~QtInstanceServer() {
  Close();
}

void QtInstanceServer::Close() {
  if (fd_ < 0) return;
  notifier_.setEnabled(false);
  // The name goes only while it is still this server's socket.
  struct stat now {};
  if (::lstat(path_.c_str(), &now) == 0 && now.st_ino == inode_ && now.st_dev == device_) {
    ::unlink(path_.c_str());
  }
  ::close(fd_);
  fd_ = -1;
  while (!clients_.empty()) Drop(&clients_.front());
}

void QtInstanceServer::Accept() {
  for (;;) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (!PeerIsThisUser(fd)) {
      ::close(fd);
      continue;
    }
    Client& client = clients_.emplace_back();
    client.fd = fd;
    client.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    // Data already waiting shows as readable at once, so the client is served from the loop.
    QObject::connect(client.notifier, &QSocketNotifier::activated, this,
                     [this, client = &client] { Serve(client); });
  }
}

void QtInstanceServer::Serve(Client* client) {
  std::vector<QByteArray> lines;
  bool cutOff = false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(client->fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The far end hung up (what it sent before is served), or the socket failed.
      cutOff = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      break;
    }
    client->pending.append(buffer, n);
    qsizetype start = 0;
    for (qsizetype end = client->pending.indexOf('\n'); end >= 0;
         end = client->pending.indexOf('\n', start)) {
      if (end + 1 - start > longestLine_) break;
      lines.push_back(client->pending.mid(start, end + 1 - start));
      start = end + 1;
    }
    client->pending.remove(0, start);
    if (client->pending.size() > longestLine_) {  // not a request of this program
      cutOff = true;
      break;
    }
  }
  if (cutOff) Drop(client);
  // A request may close this server (the program starts another copy and leaves; the object
  // itself goes later), and may open a dialog whose loop serves other clients meanwhile.
  const LineHandler onLine = onLine_;
  for (const QByteArray& line : lines) onLine(this, line);
}

void QtInstanceServer::Drop(Client* client) {
  client->notifier->setEnabled(false);
  // The notifier may be the one whose signal runs now: it goes once the signal is done.
  client->notifier->deleteLater();
  ::close(client->fd);
  clients_.remove_if([client](const Client& c) { return &c == client; });
}

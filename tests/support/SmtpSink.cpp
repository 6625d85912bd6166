/*
 * Accepts loopback connections on a background thread and plays the server side of an SMTP
 * session, recording each completed message's envelope and data. The constructor binds a
 * kernel-chosen port and makes a stop pipe, and only then starts Run, which waits on both the
 * listening socket and the pipe and serves one client at a time through Serve. Serve reads CR LF
 * lines through ReadLine and answers each command. A message is stored under the mutex only once
 * its DATA ends with a lone dot, and Messages and Connections copy the shared values under that
 * same mutex. The destructor wakes Run through the pipe and joins it.
 */
#include "tests/support/SmtpSink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace vorntest {

namespace {

constexpr int kIdleMs = 10000;        // a client silent this long is dropped
// A client that sends more than 1 MiB without a CR LF is dropped, so the buffer stays bounded.
constexpr size_t kLargestLine = 1 << 20;

// Reads one line (without its CR LF) from a client; false on end, error or silence.
bool ReadLine(int fd, std::string& buffer, std::string& line) {
    // Bytes after the returned line stay in buffer for the next call, so the same buffer must
    // serve the whole session: "EHLO x\r\nQUIT\r\n" yields "EHLO x" and keeps "QUIT\r\n".
    while (true) {
        size_t end = buffer.find("\r\n");
        if (end != std::string::npos) {
            line = buffer.substr(0, end);
            buffer.erase(0, end + 2);
            return true;
        }
        if (buffer.size() > kLargestLine) return false;
        pollfd p{fd, POLLIN, 0};
        // Zero means kIdleMs passed with nothing to read, and below zero is an error; both end the
        // session.
        if (::poll(&p, 1, kIdleMs) <= 0) return false;
        char chunk[4096];
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
}

void Send(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL keeps a client that has hung up from raising SIGPIPE; a failed send just
        // stops sending.
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The address inside "MAIL FROM:<...>" or "RCPT TO:<...>".
std::string Bracketed(const std::string& line) {
    size_t open = line.find('<');
    // With "MAIL FROM:<a@b>", open is 10 and close is 14, giving "a@b"; a line missing either
    // bracket gives an empty address.
    size_t close = line.find('>', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

}  // namespace

SmtpSink::SmtpSink(bool refuseRecipients) : refuse_(refuseRecipients) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back for Port().
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 4) != 0)
        throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The pipe must exist before the thread starts, because Run polls its read end from the first
    // pass.
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    thread_ = std::thread([this] { Run(); });
}

SmtpSink::~SmtpSink() {
    char c = 'x';
    (void)!::write(stopPipe_[1], &c, 1);
    thread_.join();
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::vector<SmtpSink::Message> SmtpSink::Messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

int SmtpSink::Connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

void SmtpSink::Run() {
    while (true) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // A failed poll, such as one interrupted by a signal, is retried.
        if (::poll(fds, 2, -1) < 0) continue;
        // The stop pipe is checked before the listening socket, so a connection pending at stop is
        // never served.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++connections_;
            }
            // Clients are served one after another on this thread; a second connection waits in
            // the listen backlog until the first ends.
            Serve(client);
            ::close(client);
        }
    }
}

void SmtpSink::Serve(int fd) {
    std::string buffer, line;
    Message current;
    Send(fd, "220 sink.test ESMTP ready\r\n");
    while (ReadLine(fd, buffer, line)) {
        // Commands match on their first four characters in any case, so "mail from:<x>" counts as
        // MAIL; a line shorter than four characters gets 502.
        std::string verb = Upper(line.substr(0, 4));
        if (verb == "EHLO") {
            Send(fd, "250-sink.test\r\n250 8BITMIME\r\n");
        } else if (verb == "HELO") {
            Send(fd, "250 sink.test\r\n");
        } else if (verb == "MAIL") {
            // A new MAIL drops any recipients gathered for an earlier message that was not sent.
            current = Message();
            current.from = Bracketed(line);
            Send(fd, "250 OK\r\n");
        } else if (verb == "RCPT") {
            if (refuse_) {
                // A refused recipient is not added, so with refuseRecipients a message taken
                // through DATA is recorded with no recipients.
                Send(fd, "550 5.1.1 No such user here\r\n");
            } else {
                current.recipients.push_back(Bracketed(line));
                Send(fd, "250 OK\r\n");
            }
        } else if (verb == "DATA") {
            Send(fd, "354 End data with <CR><LF>.<CR><LF>\r\n");
            std::string data;
            bool complete = false;
            while (ReadLine(fd, buffer, line)) {
                if (line == ".") {
                    complete = true;
                    break;
                }
                // Dot unstuffing: a line sent as "..x" is kept as ".x".
                if (!line.empty() && line[0] == '.') line.erase(0, 1);
                data += line + "\r\n";
            }
            // A client that goes before the terminating dot leaves no message.
            if (!complete) return;
            current.data = data;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                messages_.push_back(current);
            }
            Send(fd, "250 OK queued\r\n");
        } else if (verb == "RSET") {
            current = Message();
            Send(fd, "250 OK\r\n");
        } else if (verb == "NOOP") {
            Send(fd, "250 OK\r\n");
        } else if (verb == "QUIT") {
            Send(fd, "221 Bye\r\n");
            return;
        } else {
            Send(fd, "502 Command not implemented\r\n");
        }
    }
}

}  // namespace vorntest

// A small SMTP server on 127.0.0.1 for the delivery tests: it takes every
// message it is sent and keeps the envelope and the data. Runs on its own
// thread (the program blocks while the mail transfer agent talks to it);
// every wait is bounded, and it stops when the object goes.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vorntest {

class SmtpSink {
public:
    struct Message {
        std::string from;
        std::vector<std::string> recipients;
        std::string data;  // as received, CR LF line breaks, dots unstuffed
    };

    // refuseRecipients: answer every RCPT with 550, so that delivery fails.
    explicit SmtpSink(bool refuseRecipients = false);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int Port() const { return port_; }
    std::vector<Message> Messages() const;
    int Connections() const;

private:
    void Run();
    void Serve(int fd);

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    bool refuse_;
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
    int connections_ = 0;
    std::thread thread_;
};

}  // namespace vorntest

// Makes file permissions bind a test that runs as root, so a read-only
// folder or a file of mode 000 fails as it fails for an ordinary user.
#pragma once

namespace vorntest {

// While it lives, this thread loses the capabilities that let root read,
// write and search past file permissions or act as any file's owner; they
// are raised again when it goes. Without root nothing needs lowering.
class TPermissionsBind {
public:
    TPermissionsBind();
    ~TPermissionsBind();
    TPermissionsBind(const TPermissionsBind&) = delete;
    TPermissionsBind& operator=(const TPermissionsBind&) = delete;

    // The permissions bind now (false only for root that may not lower them).
    bool Binding() const { return binding_; }

private:
    bool lowered_ = false;
    bool binding_ = false;
    unsigned saved_[2] = {0, 0};  // the effective sets before
};

}  // namespace vorntest

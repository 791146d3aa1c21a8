// The program calls code it did not write, the radio API library and the demodulator plug-in, on
// its user-interface thread, and such a call may handle window messages while it runs (a message
// box, a modal loop); so does the program's own close of a receiver. The operator's commands then
// arrive inside the call. A command that closes, reopens or unloads would free what the running
// call still uses: while a call runs it is refused, and the program's close, which must not be
// lost, is held and asked again once the last call has returned.
#pragma once

#include <functional>

// What a command does when it arrives while a call runs.
enum class TWhenBusy { Refuse, Defer };

class TCallGuard {
public:
    // `resumeDeferred` runs once the last running call has returned after a command was
    // deferred; it asks for that command again (it must not run it there and then: the code
    // after the call goes on once it returns).
    explicit TCallGuard(std::function<void()> resumeDeferred)
        : resumeDeferred_(std::move(resumeDeferred)) {}
    TCallGuard(const TCallGuard&) = delete;
    TCallGuard& operator=(const TCallGuard&) = delete;

    // Marks a call as running for as long as it lives; calls nest.
    class Scope {
    public:
        explicit Scope(TCallGuard& guard) : guard_(guard) { ++guard_.depth_; }
        ~Scope() { guard_.Returned(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TCallGuard& guard_;
    };

    bool Running() const { return depth_ > 0; }

    // The one decision for a command that would close, reopen or unload: true when it may run
    // now. While a call runs it may not; a deferred command is then remembered for
    // `resumeDeferred`.
    bool Admit(TWhenBusy whenBusy);

private:
    void Returned();

    std::function<void()> resumeDeferred_;
    int depth_ = 0;
    bool deferred_ = false;
};

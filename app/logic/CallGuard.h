// The program calls code it did not write, the radio API library and the demodulator plug-in, on
// its user-interface thread, and such a call may handle window messages while it runs (a message
// box, a modal loop); so do the program's own open and close of a receiver. The operator's
// commands then arrive inside the call. A command that closes, reopens or unloads would free what
// the running call still uses: while a call runs it is refused, and the program's close, which
// must not be lost, is held and asked again once the last call has returned.
#pragma once

#include <functional>

// What a command does when it arrives while a call runs.
enum class TWhenBusy { Refuse, Defer };

// Whose code a running call is.
enum class TCallKind {
    Foreign, // the radio library's or the plug-in's (a call into them, or the plug-in's callback)
    Own      // the program's own step that hands queued messages on (an open, a close)
};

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
        Scope(TCallGuard& guard, TCallKind kind) : guard_(guard), kind_(kind) {
            guard_.Entered(kind_);
        }
        ~Scope() { guard_.Returned(kind_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TCallGuard& guard_;
        TCallKind kind_;
    };

    bool Running() const { return depth_ > 0; }
    // A call into the radio library or the plug-in runs: nothing may be called or freed under it
    // whatever happens, even the end of the session.
    bool ForeignCallRunning() const { return foreignDepth_ > 0; }

    // The one decision for a command that would close, reopen or unload: true when it may run
    // now. While a call runs it may not; a deferred command is then remembered for
    // `resumeDeferred`.
    bool Admit(TWhenBusy whenBusy);

private:
    void Entered(TCallKind kind);
    void Returned(TCallKind kind);

    std::function<void()> resumeDeferred_;
    int depth_ = 0;
    int foreignDepth_ = 0;
    bool deferred_ = false;
};

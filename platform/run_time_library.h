#pragma once
#include <string>

namespace platform {

// A shared library opened while the game runs rather than linked: its functions looked up by
// name into a table of pointers.
class RunTimeLibrary {
public:
    // Opens `file`; when it cannot be, Open() is false and `problem` says why, naming the
    // library as `what` ("the web library").
    RunTimeLibrary(const char* file, const char* what, std::string& problem);
    // Closes it unless Keep() was called.
    ~RunTimeLibrary();
    RunTimeLibrary(const RunTimeLibrary&) = delete;
    RunTimeLibrary& operator=(const RunTimeLibrary&) = delete;

    bool Open() const { return handle_ != nullptr; }
    // Looks a function up; the first name not found is kept for Missing().
    template <typename F>
    void Resolve(const char* name, F& function) {
        function = reinterpret_cast<F>(Symbol(name));
    }
    // Whether every function looked up was found; otherwise `problem` names the first missing.
    bool AllFound(std::string& problem) const;
    // Left open for the rest of the run: what it started (threads, handles) may outlive any owner.
    void Keep() { kept_ = true; }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string file_, what_, missing_;
    bool kept_ = false;
};

}  // namespace platform

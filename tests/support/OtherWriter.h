#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <thread>

namespace tavrin::test {

// Another program writing to the same database: from a thread and a connection of its own it
// takes the write lock before the constructor returns, writes a row (or runs `statements`, in
// order), and commits once `holdFor` has passed (or when it goes away).
class OtherWriter {
public:
    OtherWriter(const QString& databaseFile, std::chrono::milliseconds holdFor, const QStringList& statements = {});
    ~OtherWriter();
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    bool holding() const { return holding_; }     // the lock was taken
    bool committed() const { return committed_; }  // its write is stored (after the wait)

private:
    void run(const QString& databaseFile, std::chrono::milliseconds holdFor, const QStringList& statements);

    std::atomic<bool> holding_{false}, committed_{false}, started_{false}, stop_{false};
    std::thread thread_;
};

} // namespace tavrin::test

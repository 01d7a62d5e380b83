// The QtKeychain side of TKeychainStore, built as the module libquillstep_keychain.so (see
// KeychainModule.h).
#include "core/store/KeychainModule.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Outcome of one job, shared with the job's finished handler: a job that outlives its time limit
// deletes itself whenever it ends and must not touch the caller's stack then.
struct TJobState
{
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
    // Set while RunJob waits and null before and after; the finished handler quits the loop only
    // when this is set.
    QEventLoop *loop = nullptr;
};

// Starts the job (which deletes itself after finishing) and waits for it at most `timeout`.
std::shared_ptr<TJobState> RunJob(QKeychain::Job *job, std::chrono::milliseconds timeout)
{
    auto state = std::make_shared<TJobState>();
    if (!QCoreApplication::instance()) {
        // A job that was never started emits no finished signal and would not delete itself, so it
        // is freed here. Setting finished makes ToResult report this error instead of a timeout.
        delete job;
        state->error = QKeychain::OtherError;
        state->errorString = QCoreApplication::translate("TCredentialStore", "no application event loop");
        state->finished = true;
        return state;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // The handler holds its own reference to the state, so the state lives as long as the job
    // does. The text is copied out now because the job deletes itself after this signal; write and
    // delete jobs carry none.
    QObject::connect(job, &QKeychain::Job::finished, job, [state](QKeychain::Job *done) {
        state->finished = true;
        state->error = done->error();
        state->errorString = done->errorString();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            state->text = read->textData();
        if (state->loop)
            state->loop->quit();
    });

    QEventLoop loop;
    state->loop = &loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    // A job may end inside start(), before the loop runs. Its quit would then be lost, and without
    // this test the wait would last the whole timeout.
    if (!state->finished) {
        timer.start(timeout);
        // Keys and clicks stay queued during the wait, so the user cannot start another action
        // from inside this nested loop.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The loop is destroyed on return; a job that ends later must find null here.
    state->loop = nullptr;
    return state;
}

TCredentialResult ToResult(const TJobState &state)
{
    TCredentialResult result;
    // Tested before the error code: an unfinished job still has NoError and would otherwise pass
    // for a success with an empty password.
    if (!state.finished) {
        result.status = TCredentialResult::Status::Unavailable;
        result.error = QCoreApplication::translate("TCredentialStore", "the keyring did not answer in time");
        return result;
    }
    switch (state.error) {
    case QKeychain::NoError:
        result.status = TCredentialResult::Status::Ok;
        result.password = state.text;
        break;
    case QKeychain::EntryNotFound:
        result.status = TCredentialResult::Status::NotFound;
        break;
    default:
        result.status = TCredentialResult::Status::Unavailable;
        result.error = state.errorString.isEmpty()
                           ? QCoreApplication::translate("TCredentialStore", "the keyring cannot be reached")
                           : state.errorString;
        break;
    }
    return result;
}

QKeychain::Job *MakeJob(TKeychainOperation operation, const QString &service, const QString &key,
                        const QString &password)
{
    QKeychain::Job *job = nullptr;
    switch (operation) {
    case TKeychainOperation::Read:
        job = new QKeychain::ReadPasswordJob(service);
        break;
    case TKeychainOperation::Write: {
        auto *write = new QKeychain::WritePasswordJob(service);
        write->setTextData(password);
        job = write;
        break;
    }
    case TKeychainOperation::Delete:
        job = new QKeychain::DeletePasswordJob(service);
        break;
    }
    // All three operations need the key. The caller owns the returned job until RunJob takes it
    // over.
    job->setKey(key);
    return job;
}

void Run(TKeychainOperation operation, const QString &service, const QString &key, const QString &password,
         std::chrono::milliseconds timeout, TCredentialResult &result) noexcept
{
    try {
        result = ToResult(*RunJob(MakeJob(operation, service, key, password), timeout));
    } catch (const std::exception &error) {
        // Anything half filled is dropped, so the caller sees a default result with just the error
        // text.
        result = {};
        result.error = QString::fromLocal8Bit(error.what());
    } catch (...) {
        result = {};
        result.error = QCoreApplication::translate("TCredentialStore", "the keyring cannot be reached");
    }
}

} // namespace

extern "C" Q_DECL_EXPORT const TKeychainModule *QuillstepKeychainModule()
{
    // Static, so the returned pointer stays valid for as long as the module is loaded.
    static const TKeychainModule module{KeychainModuleVersion, Run};
    return &module;
}

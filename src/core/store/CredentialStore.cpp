#include "core/store/CredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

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
    QEventLoop *loop = nullptr;
};

// Starts the job (which deletes itself after finishing) and waits for it at most `timeout`.
std::shared_ptr<TJobState> RunJob(QKeychain::Job *job, std::chrono::milliseconds timeout)
{
    auto state = std::make_shared<TJobState>();
    if (!QCoreApplication::instance()) {
        delete job;
        state->error = QKeychain::OtherError;
        state->errorString = u"no application event loop"_s;
        state->finished = true;
        return state;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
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
    if (!state->finished) {
        timer.start(timeout);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    state->loop = nullptr;
    return state;
}

TCredentialResult ToResult(const TJobState &state)
{
    TCredentialResult result;
    if (!state.finished) {
        result.status = TCredentialResult::Status::Unavailable;
        result.error = u"the keyring did not answer in time"_s;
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
        result.error = state.errorString.isEmpty() ? u"the keyring cannot be reached"_s : state.errorString;
        break;
    }
    return result;
}

} // namespace

TKeychainStore::TKeychainStore(const QString &service, std::chrono::milliseconds timeout)
    : m_service(service), m_timeout(timeout)
{
}

QString TKeychainStore::Key(CredentialKind kind, const QString &host, const QString &username)
{
    const QString prefix = kind == CredentialKind::Proxy ? u"proxy:"_s : u"account:"_s;
    return prefix + username + u'@' + host;
}

TCredentialResult TKeychainStore::ReadPassword(CredentialKind kind, const QString &host,
                                               const QString &username)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(Key(kind, host, username));
    return ToResult(*RunJob(job, m_timeout));
}

TCredentialResult TKeychainStore::WritePassword(CredentialKind kind, const QString &host,
                                                const QString &username, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(Key(kind, host, username));
    job->setTextData(password);
    return ToResult(*RunJob(job, m_timeout));
}

TCredentialResult TKeychainStore::DeletePassword(CredentialKind kind, const QString &host,
                                                 const QString &username)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(Key(kind, host, username));
    return ToResult(*RunJob(job, m_timeout));
}

#include "desktop/Keyring.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace desktop {

namespace {

const QString kService = QStringLiteral("QOVA Admin for MariaDB");

// Jobs started here that have not finished yet; touched on the main thread only.
int pendingJobs = 0;

struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QByteArray data;
};

bool keyringUsable()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // QtKeychain runs one job at a time: behind a job that never answered, a new one would wait too.
    return app && QThread::currentThread() == app->thread() && pendingJobs == 0;
}

// Starts the job and waits for its end, at most timeout. The job deletes itself when it
// finishes, also when that happens after the wait gave up on it.
Outcome runJob(QKeychain::Job *job, std::chrono::milliseconds timeout)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    ++pendingJobs;
    QObject::connect(job, &QKeychain::Job::finished, job, [] { --pendingJobs; });

    Outcome outcome;
    QEventLoop loop;
    // Tied to the loop, so a job that ends after the wait no longer reaches this frame.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop](QKeychain::Job *done) {
        outcome.finished = true;
        outcome.error = done->error();
        if (const auto *read = qobject_cast<const QKeychain::ReadPasswordJob *>(done))
            outcome.data = read->binaryData();
        loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

} // namespace

Keyring::Keyring(QString entry, std::chrono::milliseconds timeout)
    : m_entry(std::move(entry)), m_timeout(timeout)
{
}

Keyring::Answer Keyring::read(QByteArray &secret) const
{
    secret.clear();
    if (!keyringUsable())
        return Answer::NoKeyring;
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(m_entry);
    Outcome outcome = runJob(job, m_timeout);
    if (!outcome.finished)
        return Answer::NoKeyring;
    switch (outcome.error) {
    case QKeychain::NoError:
        secret = std::move(outcome.data);
        return Answer::Found;
    case QKeychain::EntryNotFound:
        return Answer::NotFound;
    default:
        return Answer::NoKeyring;
    }
}

bool Keyring::write(const QByteArray &secret) const
{
    if (!keyringUsable())
        return false;
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(m_entry);
    job->setBinaryData(secret);
    const Outcome outcome = runJob(job, m_timeout);
    return outcome.finished && outcome.error == QKeychain::NoError;
}

} // namespace desktop

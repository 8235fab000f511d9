/*
 * Fetches a binary key from the system keychain, or generates and stores one, as a coroutine that
 * waits for one keychain job at a time. A missing entry, or one whose size does not fit the
 * cipher, leads to a new key. Other read errors end the call with their text, so a failed read
 * does not overwrite a stored key.
 */
#include "secret_key_store.h"

#include "box_cipher.h"

#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>

#include <memory>

namespace mirvex {

namespace {

struct JobDeleter
{
    // Deletion waits for the event loop because the coroutine may be resumed from inside the job's
    // own finished signal.
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

} // namespace

KeychainSecretKeyStore::KeychainSecretKeyStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<SecretKeyResult> KeychainSecretKeyStore::readOrCreateKey(QString name)
{
    std::unique_ptr<QKeychain::ReadPasswordJob, JobDeleter> read(new QKeychain::ReadPasswordJob(m_service));
    // The unique_ptr owns the job, and its result is read after finished, so the job must not
    // delete itself.
    read->setAutoDelete(false);
    read->setInsecureFallback(false);
    read->setKey(name);
    read->start();
    co_await qCoro(read.get(), &QKeychain::Job::finished);

    if (read->error() == QKeychain::NoError && read->binaryData().size() == SodiumBoxCipher::keySize)
        co_return SecretKeyResult{read->binaryData(), {}};
    if (read->error() != QKeychain::NoError && read->error() != QKeychain::EntryNotFound)
        co_return SecretKeyResult{std::nullopt, read->errorString()};

    const QByteArray key = SodiumBoxCipher::generateKey();
    std::unique_ptr<QKeychain::WritePasswordJob, JobDeleter> write(new QKeychain::WritePasswordJob(m_service));
    write->setAutoDelete(false);
    write->setInsecureFallback(false);
    write->setKey(name);
    write->setBinaryData(key);
    write->start();
    co_await qCoro(write.get(), &QKeychain::Job::finished);
    // A key that could not be stored is not handed out: data encrypted with it would be unreadable
    // after a restart.
    if (write->error() != QKeychain::NoError)
        co_return SecretKeyResult{std::nullopt, write->errorString()};
    co_return SecretKeyResult{key, {}};
}

} // namespace mirvex

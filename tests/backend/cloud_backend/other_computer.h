/*
 * Gives a test a second, independent client of the same emulated project, to play against the app
 * under test. The document client and the file storage both use the sign-in held here, so a test
 * signs in through `auth` first.
 */
#pragma once

#include <support/emulators/cloud_emulators.h>

#include <firebase/cloud/cloud_auth.h>
#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/cloud/cloud_storage.h>
#include <firebase/cloud/emulator_host.h>
#include <firebase/cloud/identity_toolkit.h>
#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/firestore.h>

// The same student on another computer, against the emulators: its own sign-in, document client
// and file storage.
struct OtherComputer {
    explicit OtherComputer(const QString &dir)
        : auth(dir,
            ivra::firebase::IdentityToolkit(
                QStringLiteral("fake-api-key"), ivra::firebase::emulatorBaseUrl(ivra::firebase::kAuthEmulatorVariable)))
        , documents([this, dir](ivra::firebase::Firestore *store) {
            return ivra::firebase::makeCloudDocuments(
                store, &auth, QString::fromLatin1(ivra::test::CloudEmulators::kProjectId), dir);
        })
        , files(QString::fromLatin1(ivra::test::CloudEmulators::kBucket), &auth,
              ivra::firebase::emulatorBaseUrl(ivra::firebase::kStorageEmulatorVariable))
    {
    }
    // Declared first because the other two are given its address: it is built before them and
    // destroyed after them. For the same reason an OtherComputer must stay where it was built.
    ivra::firebase::CloudAuth auth;
    ivra::firebase::Firestore documents;
    ivra::firebase::CloudStorage files;
};

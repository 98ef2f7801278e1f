#include "platform/db/AttachFailure.h"
#include "support/DbFixture.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <ibase.h>
#include <iberror.h>

using db::AttachFailure;

namespace
{

// The status codes a failed attachment reports, and what the operator is told.
TEST(AttachFailure, CodesGiveTheReason)
{
    struct Case {
        const char *name;
        std::vector<intptr_t> codes;
        AttachFailure expected;
        const char *text; // part of the operator's line
    };
    const Case cases[] = {
        {"password refused", {isc_login}, AttachFailure::WrongPassword, "senha"},
        {"login error of a newer server", {isc_login_error}, AttachFailure::WrongPassword, "senha"},
        {"file not there", {isc_io_error, isc_io_open_err}, AttachFailure::FileMissing, "não encontrado"},
        {"host refuses", {isc_network_error, isc_net_connect_err}, AttachFailure::ServerDown, "Servidor"},
        {"no provider answers", {isc_unavailable}, AttachFailure::ServerDown, "Servidor"},
        {"connection lost", {isc_conn_lost}, AttachFailure::ServerDown, "Servidor"},
        {"character set not installed", {isc_charset_not_installed}, AttachFailure::CharsetNotInstalled, "caracteres"},
        {"character set unknown",
         {isc_bad_dpb_content, isc_charset_not_found},
         AttachFailure::CharsetNotInstalled,
         "caracteres"},
        {"anything else", {isc_bad_db_format}, AttachFailure::Other, "recusou"},
        {"no code at all", {}, AttachFailure::Other, "recusou"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const db::Error e(QStringLiteral("the server's own words"), c.codes);
        EXPECT_EQ(db::attachFailure(e), c.expected);
        const QString reason = db::attachFailureReason(e);
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.text))) << reason.toStdString();
        // The underlying message stays, after the operator's line.
        EXPECT_TRUE(reason.endsWith(QStringLiteral("\nthe server's own words"))) << reason.toStdString();
    }
}

// Real attachments that fail, each for its own reason.
TEST(AttachFailure, RealAttachmentsSayWhy)
{
    TempDir dir;
    auto fixture = testsupport::TestDatabase::empty();
    const QString existing = fixture->path();
    struct Case {
        const char *name;
        QString path;
        QString charset;
        AttachFailure expected;
    };
    const Case cases[] = {
        {"missing file", dir.path(QStringLiteral("nao-existe.fdb")), QStringLiteral("UTF8"),
         AttachFailure::FileMissing},
        {"missing folder", dir.path(QStringLiteral("sem/pasta/trob.fdb")), QStringLiteral("UTF8"),
         AttachFailure::FileMissing},
        {"unknown connection character set", existing, QStringLiteral("NAO_EXISTE"),
         AttachFailure::CharsetNotInstalled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::ConnectParams p;
        p.path = c.path;
        p.charset = c.charset;
        try {
            db::Database::attach(p);
            ADD_FAILURE() << "attached";
        } catch (const db::Error &e) {
            EXPECT_EQ(db::attachFailure(e), c.expected) << e.message().toStdString();
            EXPECT_TRUE(db::attachFailureReason(e).contains(e.message()));
        }
    }
}

} // namespace

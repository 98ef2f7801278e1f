// The data module: the attachment, the connection routine, the status window and form scaling.
#include "data/DataModule.h"
#include "common/ufrmStatus.h"
#include "data/ExceptionHandler.h"
#include "data/TerminalContext.h"
#include "platform/db/AttachFailure.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include <QAbstractItemView>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QThread>
#include <QWidget>

namespace data
{

TDM_NEW *DM_NEW = nullptr;

namespace
{

QString semConexao(int tentativas)
{
    return QStringLiteral("Sem conexão com servidor, tentando reconectar ") + QString::number(tentativas) +
           QStringLiteral(" VERIFIQUE!");
}

} // namespace

TDM_NEW::TDM_NEW(DataModuleOptions options) : options_(std::move(options))
{
    DM_NEW = this;
    if (options_.connectNow)
        Conectar();
}

TDM_NEW::~TDM_NEW()
{
    if (DM_NEW == this)
        DM_NEW = nullptr;
}

bool TDM_NEW::isConnected() const
{
    return db_ && db_->isConnected();
}

db::Database &TDM_NEW::database()
{
    if (!db_ || !db_->isAttached())
        throw db::Error(QStringLiteral("Cannot perform operation -- DB is not open"));
    return *db_;
}

void TDM_NEW::pause(int ms)
{
    if (options_.pause)
        options_.pause(ms);
    else
        QThread::msleep(ms);
}

void TDM_NEW::Status(const QString &Texto)
{
    common::Status(Texto);
}

void TDM_NEW::Conectar()
{
    auto &c = ctx();
    bool falhou = false;
    c.vTentativasConexao += 1;

    QSize tela = options_.screenSize ? options_.screenSize() : QSize();
    if (!tela.isValid() && QGuiApplication::primaryScreen())
        tela = QGuiApplication::primaryScreen()->size();
    if (tela.isValid()) {
        PW = tela.width() * 100 / 1024.0;
        PH = tela.height() * 100 / 768.0;
    }

    c.vPosicao = QStringLiteral("Pos223");
    c.vCaminhoBanco = c.vParametro1;
    if (c.vParametro1.isEmpty()) {
        // The picker is offered once; a reconnect goes back to the database chosen then.
        if (!pickerDone_) {
            pickerDone_ = true;
            if (options_.picker && QFile::exists(os::multiEmpDb()))
                pickedPath_ = options_.picker();
        }
        if (!pickedPath_.isEmpty())
            c.vCaminhoBanco = pickedPath_;
    }

    // Step A: the database path and the attachment, then the printing keys of CONF.INI.
    try {
        ini::IniFile conf(confIniPath());
        // The object stays: the rules and windows that hold it follow the new attachment.
        if (db_)
            db_->detach();
        QString caminho = c.vCaminhoBanco;
        if (caminho.isEmpty()) {
            caminho = conf.readString(u"DADOS", u"Caminho_Dados");
            c.vCaminhoBanco = caminho;
        }
        if (caminho.isEmpty()) {
            falhaConexao(QStringLiteral("Caminho do banco de dados não informado: informe Caminho_Dados na seção "
                                        "DADOS do CONF.INI."));
            throw db::Error(QStringLiteral("Caminho do banco de dados não informado"));
        }
        try {
            if (db_)
                db_->reattach(connectionParams(caminho));
            else
                db_ = db::Database::attach(connectionParams(caminho));
        } catch (const db::Error &e) {
            falhaConexao(db::attachFailureReason(e));
            throw;
        }

        if (conf.readString(u"ZUK", u"COMP_IMP_GRAFICO").isEmpty()) {
            if (!conf.writeString(u"ZUK", u"COMP_IMP_GRAFICO", u"NAO")) {
                // A read-only settings file does not keep the terminal off the database.
                qWarning("CONF.INI: COMP_IMP_GRAFICO could not be written: %s", qPrintable(conf.lastError()));
                LogError(QStringLiteral("CONF.INI [ZUK] COMP_IMP_GRAFICO"), conf.lastError());
            }
        }
        c.vImpGrafico = conf.readString(u"ZUK", u"COMP_IMP_GRAFICO", QStringLiteral("NAO"));
        c.vImpMemo = conf.readString(u"PosPrinter", u"ImpMemo");
    } catch (...) {
        falhou = true;
        Status(semConexao(c.vTentativasConexao));
        pause(600);
    }

    // Step C: the screen model of the company.
    try {
        Status(QStringLiteral("Abrindo a ZUK"));
        const auto row = database().lookupRow(QStringLiteral("select first 1 ZUK_MODELO_VISUAL from EMPRESA"));
        const QString modelo = row ? row->text(QStringLiteral("ZUK_MODELO_VISUAL")) : QString();
        c.vModeloZuk =
            (modelo == QLatin1String("PEDIDO") || modelo.isEmpty()) ? QStringLiteral("PEDIDO") : QStringLiteral("PDV");
        Status(QString());
    } catch (const std::exception &e) {
        const auto *dbe = dynamic_cast<const db::Error *>(&e);
        if (dbe && db::attachFailure(*dbe) == db::AttachFailure::CharsetNotInstalled) {
            // The engine opened the file but cannot read its texts: every read would fail with a box of its
            // own. Said once, as a connection that failed.
            falhaConexao(db::attachFailureReason(*dbe));
            db_->detach();
        } else if (motivoFalha_.isEmpty() || (db_ && db_->isAttached())) {
            falhaConexao(QStringLiteral("O banco de dados não respondeu à primeira consulta.\n") +
                         QString::fromUtf8(e.what()));
        }
        falhou = true;
        c.vTentativasConexao += 1;
        Status(semConexao(c.vTentativasConexao));
        pause(600);
    } catch (...) {
        falhou = true;
        c.vTentativasConexao += 1;
        Status(semConexao(c.vTentativasConexao));
        pause(600);
    }

    if (!falhou) {
        c.vTentativasConexao = 0;
        motivoFalha_.clear();
    }
}

void TDM_NEW::falhaConexao(const QString &motivo)
{
    // The reconnection loop tries again and again: a reason already logged is not written again.
    if (motivo == motivoFalha_)
        return;
    motivoFalha_ = motivo;
    QString linha = motivo;
    linha.replace(QLatin1Char('\n'), QStringLiteral(" - "));
    appendLog(logLine(ctx().vPosicao, QStringLiteral("Conectar ") + ctx().vCaminhoBanco + QStringLiteral(": ") + linha,
                      now()));
}

void TDM_NEW::ScaleForm(QWidget *F, bool TelaInteira)
{
    if (!F)
        return;
    QSize tela = options_.screenSize ? options_.screenSize() : QSize();
    if (!tela.isValid() && QGuiApplication::primaryScreen())
        tela = QGuiApplication::primaryScreen()->size();
    if (!tela.isValid() || tela.width() == 0)
        return;
    const double aspect = double(tela.height()) / tela.width();
    auto r = [](double v) { return int(text::roundHalfEven(v)); };

    if (TelaInteira) {
        F->setGeometry(0, 0, r(F->width() * PW / 100), r(F->height() * PH / 100));
    } else {
        double hf;
        if (aspect >= 0.75)
            hf = PW < 90 ? PW + 10 : PW;
        else
            hf = (PW + PH) / 2;
        const int h = r(hf * F->height() / 100);
        const int w = r(F->width() * PW / 100);
        F->setGeometry((tela.width() - w) / 2, (tela.height() - h) / 2, w, h);
    }

    // Every widget on the window, the last created first.
    const QList<QWidget *> filhos = F->findChildren<QWidget *>();
    QSet<QWidget *> fontePropria;
    for (QWidget *w : filhos)
        if (w->testAttribute(Qt::WA_SetFont))
            fontePropria.insert(w);
    if (F->testAttribute(Qt::WA_SetFont))
        fontePropria.insert(F);
    for (auto it = filhos.crbegin(); it != filhos.crend(); ++it) {
        QWidget *w = *it;
        if (w->isWindow())
            continue;
        w->setGeometry(r(w->x() * PW / 100), r(w->y() * PH / 100), r(w->width() * PW / 100), r(w->height() * PH / 100));
        if (qobject_cast<QLabel *>(w) && aspect >= 0.75) {
            QFont f = w->font();
            f.setPointSize(r(f.pointSize() * PW / 100));
            w->setFont(f);
        } else if (auto *grade = qobject_cast<QTableView *>(w)) {
            QFont f = grade->font();
            f.setPointSize(r(f.pointSize() * (PW + PH) / 2 / 100));
            grade->setFont(f);
            if (QHeaderView *h = grade->horizontalHeader())
                for (int col = 0; col < h->count(); ++col)
                    h->resizeSection(col, r(h->sectionSize(col) * PW / 100));
        }
    }

    // Fonts of their own (not inherited) are scaled once more, over the whole tree.
    std::function<void(QWidget *)> escalarFontesFilhos = [&](QWidget *w) {
        if (fontePropria.contains(w)) {
            QFont f = w->font();
            if (f.pointSize() > 0) {
                f.setPointSize(r(f.pointSize() * (PW + PH) / 2 / 100));
                w->setFont(f);
            }
        }
        for (QObject *o : w->children())
            if (auto *cw = qobject_cast<QWidget *>(o); cw && !cw->isWindow())
                escalarFontesFilhos(cw);
    };
    escalarFontesFilhos(F);
}

} // namespace data

#include "data/ExceptionHandler.h"
#include "data/DataModule.h"
#include "platform/db/Error.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>

namespace data
{

namespace
{

// isc_unavailable: the client found no engine to talk to.
constexpr intptr_t kIscUnavailable = 335544375;
// isc_no_meta_update: unsuccessful metadata update.
constexpr intptr_t kIscNoMetaUpdate = 335544351;

bool gReconectando = false;

// Keyboard and mouse wait while the connection is being restored, so no click starts a new operation
// on a database that is not there.
class HoldUserInput : public QObject
{
public:
    HoldUserInput()
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    }
    ~HoldUserInput() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
};

void warning(const QString &text)
{
    ui::messageDlg(text, ui::MsgDlgType::Warning, ui::MsgDlgBtn::OK);
}

void terminateProgram()
{
    HandlerHooks &h = handlerHooks();
    if (h.terminate) {
        h.terminate();
        return;
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

void realignES()
{
    if (!DM_NEW)
        return;
    auto &c = ctx();
    const QString posicao = c.vPosicao;
    try {
        DM_NEW->SETAR_GENERATOR(QStringLiteral("ES"), QStringLiteral("N"));
    } catch (...) {
    }
    c.vPosicao = posicao;
}

void reconnect()
{
    if (gReconectando)
        return; // a failure inside the loop never starts a second one
    gReconectando = true;
    HoldUserInput hold;
    HandlerHooks &h = handlerHooks();
    bool conectado = false;
    try {
        for (int tentativas = 0; tentativas < h.maxAttempts; ++tentativas) {
            if (h.connect)
                h.connect();
            else if (DM_NEW)
                DM_NEW->Conectar();
            else
                break;
            if (ctx().vTentativasConexao == 0) {
                conectado = true;
                break;
            }
        }
    } catch (...) {
    }
    gReconectando = false;
    if (!conectado) {
        // Why (already in the log), then the path.
        QString texto = QStringLiteral("Não foi possível conectar no Banco!, VERIFIQUE!") + QLatin1Char('\n');
        if (DM_NEW && !DM_NEW->motivoFalhaConexao().isEmpty())
            texto += DM_NEW->motivoFalhaConexao() + QLatin1Char('\n');
        warning(texto + ctx().vCaminhoBanco);
    }
}

} // namespace

HandlerHooks &handlerHooks()
{
    static HandlerHooks hooks;
    return hooks;
}

bool reconectando()
{
    return gReconectando;
}

ErrorInfo describeError(const std::exception &error)
{
    ErrorInfo info;
    if (const auto *d = dynamic_cast<const db::Error *>(&error)) {
        info.message = d->message();
        info.connectionLost = d->isConnectionLost();
        info.keyViolation = d->isUniqueViolation();
        info.metadataUpdate = d->isMetadataInUse() || d->hasCode(kIscNoMetaUpdate);
        info.serverMissing = d->hasCode(kIscUnavailable);
    } else {
        info.message = QString::fromUtf8(error.what());
        info.outOfMemory = dynamic_cast<const std::bad_alloc *>(&error) != nullptr;
    }
    return info;
}

ErrorInfo describeError(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return describeError(e);
    } catch (...) {
    }
    ErrorInfo info;
    info.message = ui::Application::describe(error);
    return info;
}

HandlerPlan planFor(const ErrorInfo &e)
{
    HandlerPlan p;
    const QString &m = e.message;
    auto has = [&](const char *t) { return m.contains(QLatin1String(t), Qt::CaseSensitive); };
    p.realignES = has("violation of PRIMARY") || e.keyViolation;

    if (has("valid date"))
        p.action = ErrorAction::DataInvalida;
    else if (has("valid time"))
        p.action = ErrorAction::HoraInvalida;
    else if (has("service gds_db/tcp") || e.serverMissing)
        p.action = ErrorAction::FirebirdAusente;
    else if (has("Printer selected is not"))
        p.action = ErrorAction::ImpressoraInvalida;
    else if (has("unsuccessful metadata update") || e.metadataUpdate)
        p.action = ErrorAction::BancoCorrompido;
    else if (has("11949"))
        p.action = ErrorAction::IntervaloData;
    else if (has("disabled or invisible window"))
        p.action = ErrorAction::TelaInvisivel;

    if (p.action == ErrorAction::Nenhuma) {
        p.reconnect = has("network request to host") || has("Cannot perform operation") || e.connectionLost;
        p.fileError = has("Error writing to the table");
        p.memoryWarning = m.left(30) == QLatin1String("Out of memory") || e.outOfMemory;
    }
    return p;
}

QString actionText(ErrorAction action, const QString &message)
{
    switch (action) {
    case ErrorAction::Nenhuma:
        return {};
    case ErrorAction::DataInvalida:
        return QStringLiteral("Data inválida, VERIFIQUE!");
    case ErrorAction::HoraInvalida:
        return QStringLiteral("Hora inválida, VERIFIQUE!");
    case ErrorAction::FirebirdAusente:
        return QStringLiteral("Firebird não esta instalado, VERIFIQUE!");
    case ErrorAction::ImpressoraInvalida:
        return QStringLiteral("A impressora selecionada no windows não é válida,VERIFIQUE!");
    case ErrorAction::BancoCorrompido:
        return QStringLiteral("Foi encontrado um erro no banco pode estar corrompido, VERIFIQUE") + QLatin1Char('\n') +
               message;
    case ErrorAction::IntervaloData:
        return QStringLiteral("Intervalo de data inválida, VERIFIQUE!");
    case ErrorAction::TelaInvisivel:
        return QStringLiteral("Não é possível focar a tela, invisível ou desabilitada");
    }
    return {};
}

QString logLine(const QString &posicao, const QString &message, const QDateTime &at)
{
    return QStringLiteral("ERRO: ") + posicao + QLatin1Char('-') + message + QStringLiteral(" Dia: ") +
           text::formatDate(at.date()) + QStringLiteral(" Hora: ") + text::formatTime(at.time()) +
           QStringLiteral(" ZUK");
}

QString logFilePath()
{
    const QString dir = DM_NEW ? DM_NEW->programDir() : os::programDir();
    return QDir(dir).filePath(QStringLiteral("Logs/zuk.log"));
}

void appendLog(const QString &line)
{
    // A missing Logs folder is made; a log that cannot be written never stops the handler.
    try {
        const QString path = logFilePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append))
            f.write(line.toUtf8() + "\r\n");
    } catch (...) {
    }
}

void Tratar_Excecao(const ErrorInfo &E, bool abortou)
{
    const QString linha = logLine(ctx().vPosicao, E.message, os::Clock::now());
    appendLog(linha);
    if (DM_NEW)
        DM_NEW->Gravar_Erro_BD(linha);

    const HandlerPlan plan = planFor(E);
    if (plan.realignES)
        realignES();

    if (plan.action != ErrorAction::Nenhuma) {
        const QString texto = actionText(plan.action, E.message);
        if (plan.action == ErrorAction::IntervaloData || plan.action == ErrorAction::TelaInvisivel)
            ui::showMessage(texto);
        else
            warning(texto);
        if (plan.endsProgram())
            terminateProgram();
        return;
    }
    if (plan.reconnect)
        reconnect();
    if (plan.fileError) {
        ui::showMessage(QStringLiteral("O sistema não esta conseguindo acessar o arquivo, verifique sua rede!"));
        terminateProgram();
    }
    if (plan.memoryWarning)
        warning(QStringLiteral("Memória pode estar cheia saia do TROB e feche alguns programas e entre novamente") +
                QLatin1Char('\n'));
    if (abortou && !plan.reconnect && !plan.fileError && !plan.memoryWarning)
        warning(QStringLiteral("Não foi possível concluir a operação:") + QLatin1Char('\n') + E.message);
}

void Tratar_Excecao(const std::exception &E, bool abortou)
{
    Tratar_Excecao(describeError(E), abortou);
}

void Tratar_Excecao(const std::exception_ptr &E, bool abortou)
{
    Tratar_Excecao(describeError(E), abortou);
}

void installExceptionHandler()
{
    ui::Application::setExceptionHandler([](const std::exception_ptr &e, QObject *) { Tratar_Excecao(e, true); });
}

} // namespace data

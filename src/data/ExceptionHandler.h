#pragma once
// The central exception handler: log line, ERROS row, Portuguese texts for the errors it knows,
// reconnection after a lost connection, and the end of the program on fatal errors.
#include <QDateTime>
#include <QString>
#include <exception>
#include <functional>

namespace data
{

// What the handler shows or does for the first entry of its table that an error matches.
enum class ErrorAction {
    Nenhuma,            // no entry: the further tests (reconnect, file, memory) run
    DataInvalida,       // "Data inválida, VERIFIQUE!"
    HoraInvalida,       // "Hora inválida, VERIFIQUE!"
    FirebirdAusente,    // "Firebird não esta instalado, VERIFIQUE!", then the program ends
    ImpressoraInvalida, // "A impressora selecionada no windows não é válida,VERIFIQUE!"
    BancoCorrompido,    // "Foi encontrado um erro no banco pode estar corrompido, VERIFIQUE" + the message
    IntervaloData,      // "Intervalo de data inválida, VERIFIQUE!"
    TelaInvisivel,      // "Não é possível focar a tela, invisível ou desabilitada"
};

// An error as the handler sees it: its message and the classes the database or the runtime gave it.
struct ErrorInfo {
    QString message;
    bool connectionLost = false; // network error, connection shut down or lost
    bool keyViolation = false;   // primary or unique key violation
    bool metadataUpdate = false; // unsuccessful metadata update / object in use
    bool serverMissing = false;  // no database engine to talk to
    bool outOfMemory = false;
};
ErrorInfo describeError(const std::exception_ptr &error);
ErrorInfo describeError(const std::exception &error);

// What the handler will do, decided from the error alone.
struct HandlerPlan {
    bool realignES = false; // key violation: the stock-movement generator is re-aligned
    ErrorAction action = ErrorAction::Nenhuma;
    bool reconnect = false;     // only when no entry matched
    bool fileError = false;     // "O sistema não esta conseguindo acessar o arquivo, verifique sua rede!", then end
    bool memoryWarning = false; // "Memória pode estar cheia ..."
    bool endsProgram() const { return action == ErrorAction::FirebirdAusente || fileError; }
};
HandlerPlan planFor(const ErrorInfo &error);
// The text of an entry ("" for Nenhuma).
QString actionText(ErrorAction action, const QString &message);

// The log line: "ERRO: " + marker + "-" + message + " Dia: " + date + " Hora: " + time + " ZUK".
QString logLine(const QString &posicao, const QString &message, const QDateTime &at);
// Logs/zuk.log in the program folder.
QString logFilePath();
// Appends a line to the log; a log that cannot be written is passed over.
void appendLog(const QString &line);

// What the handler calls; tests replace the connection attempt and the end of the program.
struct HandlerHooks {
    int maxAttempts = 300;
    std::function<void()> connect;   // one connection attempt; empty: DM_NEW->Conectar()
    std::function<void()> terminate; // empty: the application quits once the current event is over
};
HandlerHooks &handlerHooks();

// `abortou`: the error ended the operation it came from (it reached the event loop); an error that
// matches nothing then still shows a warning with its message.
void Tratar_Excecao(const std::exception &E, bool abortou = false);
void Tratar_Excecao(const std::exception_ptr &E, bool abortou = false);
void Tratar_Excecao(const ErrorInfo &E, bool abortou = false);

// True while the handler's reconnection loop runs.
bool reconectando();

// Hands every exception that reaches the event loop to Tratar_Excecao.
void installExceptionHandler();

} // namespace data

#include "salesforce/TDM.h"

#include "common/Keys.h"
#include "common/ufrmStatus.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"

namespace salesforce
{

TDM::TDM(const TramSettings &settings, Log &log) : settings_(settings), log_(log) {}

TDM::~TDM() = default;

QString TDM::caminhoBanco(const QStringList &arguments, const QString &confIni)
{
    if (!arguments.isEmpty() && !arguments.first().trimmed().isEmpty())
        return arguments.first().trimmed();
    const ini::IniFile conf(confIni.isEmpty() ? os::confIni() : confIni);
    return conf.readString(u"DADOS", u"Caminho_Dados").trimmed();
}

bool TDM::DataModuleCreate(const QStringList &arguments, const QString &confIni)
{
    if (owned_)
        owned_->detach(); // the same object attaches again below
    else
        db_ = nullptr;
    QString error;
    try {
        const QString path = caminhoBanco(arguments, confIni);
        if (path.isEmpty())
            throw db::Error(QStringLiteral("caminho do banco não informado (CONF.INI, [DADOS] Caminho_Dados)"));
        conectar(path);
        return true;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    ui::showMessage(QStringLiteral("Erro de conexão com banco de dados! ") + error);
    return false;
}

bool TDM::conectar(const QString &path)
{
    db::ConnectParams params;
    params.path = path;
    params.user = settings_.dbUsuario;
    params.password = settings_.dbSenha;
    // A reconnection attaches the same object again, so whatever holds it follows.
    if (owned_)
        owned_->reattach(params);
    else
        owned_ = db::Database::attach(params);
    db_ = owned_.get();
    // A row held by another station delays one order, not the whole cycle.
    owned_->setLockTimeout(settings_.esperaBloqueioSeg);
    caminho_ = path;
    return true;
}

bool TDM::garantirConexao()
{
    if (db_ && db_->isConnected())
        return true;
    if (!owned_ || caminho_.isEmpty())
        return db_ != nullptr && db_->isConnected();
    log_.except(QStringLiteral("conexão com o banco de dados perdida; reconectando a ") + caminho_);
    try {
        conectar(caminho_);
        log_.tela(log_.dataHora() + QStringLiteral(" ** Banco de dados reconectado **"));
        log_.doSaveLog(QStringLiteral("Banco de dados reconectado"));
        return true;
    } catch (const std::exception &e) {
        log_.except(QStringLiteral("Erro de conexão com banco de dados! ") + QString::fromUtf8(e.what()) +
                    QStringLiteral(" (nova tentativa no próximo ciclo)"));
        return false;
    }
}

void TDM::useDatabase(db::Database &database)
{
    owned_.reset();
    caminho_.clear();
    db_ = &database;
}

bool TDM::isConnected() const
{
    return db_ && db_->isConnected();
}

db::Database &TDM::database()
{
    if (!db_ || !db_->isAttached())
        throw db::Error(QStringLiteral("Cannot perform operation -- DB is not open"));
    return *db_;
}

void TDM::Status(const QString &texto)
{
    common::Status(texto);
}

void TDM::Verif_TabAuxiliar(const QString &titulo, const QString &descricao, QString &resultado, const QString &status,
                            const QString &val_retorno)
{
    try {
        if (status == QLatin1String("ADICIONAR")) {
            log_.tela(log_.dataHora() + QStringLiteral(" Entrou no Verif_TabAuxiliar"));
            for (int attempt = 0;; ++attempt) {
                try {
                    database().unitOfWork([&](db::Transaction &tx) {
                        const int n = tx.exec(QStringLiteral("update TAB_AUXILIAR set VAL_RETORNO = :VAL "
                                                             "where TITULO = :TITULO"),
                                              {{"VAL", val_retorno}, {"TITULO", titulo}});
                        if (n == 0) // NREG comes from the table's trigger
                            tx.exec(QStringLiteral("insert into TAB_AUXILIAR (TITULO, DESCRICAO, VAL_RETORNO, STATUS) "
                                                   "values (:TITULO, :DESCRICAO, :VAL, 'ADICIONAR')"),
                                    {{"TITULO", titulo}, {"DESCRICAO", descricao}, {"VAL", val_retorno}});
                    });
                    break;
                } catch (const db::Error &e) {
                    // Another program wrote or created the title at the same moment: write again.
                    if (attempt >= 5 || !(e.isUpdateConflict() || e.isUniqueViolation()))
                        throw;
                }
            }
        } else if (status == QLatin1String("BUSCAR")) {
            for (int attempt = 0;; ++attempt) {
                const auto row =
                    database().lookupRow(QStringLiteral("select VAL_RETORNO from TAB_AUXILIAR where TITULO = :TITULO"),
                                         {{"TITULO", titulo}});
                if (row) {
                    const QString v = row->text(QStringLiteral("VAL_RETORNO"));
                    resultado = v.isEmpty() ? QStringLiteral("0") : v;
                    break;
                }
                try {
                    const int nreg = Verificar_Reg(QStringLiteral("NREG"), QStringLiteral("TAB_AUXILIAR"));
                    database().execCommitted(
                        QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO, STATUS) "
                                       "values (:NREG, :TITULO, :DESCRICAO, :VAL, 'BUSCAR')"),
                        {{"NREG", nreg}, {"TITULO", titulo}, {"DESCRICAO", descricao}, {"VAL", val_retorno}});
                    resultado = QStringLiteral("0"); // the call that creates the title still reads "0"
                    break;
                } catch (const db::Error &e) {
                    // The title (or the key) was created elsewhere meanwhile: read it.
                    if (attempt >= 5 || !e.isUniqueViolation())
                        throw;
                }
            }
            log_.progresso(QStringLiteral("Entrou Verif_TabAuxiliar"));
        }
    } catch (const std::exception &e) {
        const QString line = QStringLiteral("Verif_TabAuxiliar ") + QString::fromUtf8(e.what());
        log_.tela(line);
        log_.doSaveLog(line);
    }
}

int TDM::Verificar_Reg(const QString &coluna, const QString &tabela)
{
    return common::Verificar_Reg(database(), coluna, tabela);
}

int TDM::ULTIMAVENDA_MOV()
{
    return common::ULTIMAVENDA_MOV(database());
}

} // namespace salesforce

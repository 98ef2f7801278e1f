#pragma once
// The state of the running terminal: the program-wide variables through which the windows hand values to
// each other. One object for the whole process (ctx()); tests call reset() between cases.
#include "platform/text/Money.h"
#include <QString>
#include <QStringList>

namespace data
{

struct TerminalContext {
    // Command line and connection
    QString vParametro1;   // argument 1: database path
    QString vParametro2;   // argument 2: text preset into the login password box
    QString vCaminhoBanco; // database path in use (host:path or a plain path)
    QString vVendorLib;    // Firebird client library in use
    int vTentativasConexao = 0;

    // Screen model and settings of the workstation
    QString vModeloZuk;   // "PEDIDO" or "PDV"
    QString vLayoutItens; // "ITENS" or "CAB"
    QString vModeloEtiqueta;
    int vQtdeDiasBloqueio = 0;
    QString vHabilComanda;
    QString vImpGrafico; // CONF.INI [ZUK] COMP_IMP_GRAFICO
    QString vImpMemo;    // CONF.INI [PosPrinter] ImpMemo
    QString vPosicaoQRCodePix;
    QString vIPMaquina;
    QString vNomeMaquina;

    // Operator
    QString vCodFunc;
    QString vNomeFunc;
    QString vSenhaAbertura;
    QString vCodVendedor;
    QString vNomeVendedor;
    QString vIdMultEmp;

    // Where the program is, for the error log
    QString vTela;
    QString vPosicao;
    QString vSQL;
    int vSequencia = 0;

    // Current document
    int vNumZuk = 0;
    QString vNumZukTexto;
    QString vModoMenu;
    QString vModoSupri_Sang;

    // Weighing
    int vBalancaComProduto = 0;
    int vBalancaModelo = 0;
    int vBalancaPorta = 0;
    int vBalancaBaudRate = 0;
    int vBalancaTimeOut = 0;

    // Declared with the main window, read here
    QString vVersao;         // "v " + the program version with points
    QString vCodCliSituacao; // customer of the situation window, for the error row
    int64_t vGenerator = 0;  // last value read from the receivables generator

    void reset() { *this = TerminalContext(); }
};

// The one terminal context of the process.
TerminalContext &ctx();

} // namespace data

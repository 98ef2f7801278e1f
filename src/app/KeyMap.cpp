#include "app/KeyMap.h"

namespace app
{

namespace
{

constexpr int KeyEsc = 27;
constexpr int KeyF1 = 112;
constexpr int KeyB = 66;
constexpr int KeyF = 70;
constexpr int KeyG = 71;
constexpr int KeyF4 = 115;
constexpr int KeyNumpad7 = 103;

} // namespace

namespace
{

std::vector<Comando> comandosDaTecla(int tecla, Qt::KeyboardModifiers mods, const EstadoTeclado &e)
{
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const auto chave = [&](const char *sigla) { return e.chave ? e.chave(QLatin1String(sigla)) : QString(); };
    const auto sim = [&](const char *sigla) { return chave(sigla) == QLatin1String("SIM"); };
    const bool pedido = e.modelo == QLatin1String("PEDIDO");
    const bool pdv = e.modelo == QLatin1String("PDV");

    if (ctrl && tecla == KeyF)
        return {Comando::Faltas}; // also with the till closed
    if (e.caixaFechado)
        return {};
    if (alt && tecla == KeyF4)
        return {Comando::Engolir};
    if (alt && tecla == KeyB)
        return {Comando::BuscarPeso};
    if (ctrl && (tecla == KeyG || tecla == KeyNumpad7))
        return {Comando::PerguntarGaveta};
    if (tecla == KeyEsc)
        return {Comando::Esc};
    if (tecla < KeyF1 || tecla > KeyF1 + 11)
        return {};

    switch (tecla - KeyF1 + 1) {
    case 1:
        // The caption compared as text, as the screen shows it.
        if (e.textoNItens.compare(QLatin1String("0")) > 0)
            return {Comando::ZukAbertaAviso};
        return {Comando::Menu};
    case 2: {
        std::vector<Comando> c;
        if (chave("HB_MEN_LELE") == QLatin1String("NAO"))
            c.push_back(Comando::SituacaoCliente);
        if (pdv)
            c.push_back(Comando::Gaveta);
        return c;
    }
    case 3:
        if (pedido && sim("ZUK_SUPERMEC"))
            return sim("ABRIR_GAVERA_GUI") ? std::vector<Comando>{Comando::GavetaMemo} : std::vector<Comando>{};
        if (pedido)
            return {Comando::Calculadora};
        if (pdv)
            return {Comando::PesquisaPDV};
        return {};
    case 4:
        if (pedido && sim("THAB_CART_FIDEL"))
            return {Comando::CartaoFidelidade};
        if (pedido && e.itensNaFrente)
            return {Comando::SenhaCusto};
        if (pdv)
            return {Comando::Calculadora};
        return {};
    case 5:
        if (!sim("DES_AC_ZUK"))
            return {Comando::AjusteEstoque};
        return {};
    case 6:
        if (pedido)
            return {Comando::ZukAberto};
        if (pdv)
            return {Comando::RemoverLinhaPDV};
        return {};
    case 7:
        if (pedido && e.vHabilComanda == QLatin1String("SIM"))
            return {Comando::PesagemGrade};
        if (pedido && e.itensNaFrente)
            return {Comando::PesquisaProduto};
        if (pdv)
            return {Comando::CancelarVendaPDV};
        return {};
    case 8:
        return {Comando::Sair};
    case 9:
        if (sim("NSERIE_PRODUTO"))
            return {Comando::NumeroSerie};
        if (e.vHabilComanda == QLatin1String("SIM"))
            return {Comando::Comandas};
        return {};
    case 10:
        if (pedido)
            return {Comando::Reimprimir};
        if (pdv)
            return {Comando::FecharComCliente};
        return {};
    case 11:
        if (!e.senhaVisivel && (sim("ZUK_SUPERMEC") || pdv || sim("HAB_F11_ZUK")))
            return {Comando::ConsumidorFinal};
        return {};
    case 12:
        return {Comando::TipoVenda};
    }
    return {};
}

} // namespace

std::vector<Comando> decidirTecla(int tecla, Qt::KeyboardModifiers mods, const EstadoTeclado &e)
{
    std::vector<Comando> c = comandosDaTecla(tecla, mods, e);
    if (e.semLogin)
        std::erase_if(c, [](Comando k) { return k != Comando::Engolir && k != Comando::Esc && k != Comando::Sair; });
    return c;
}

} // namespace app

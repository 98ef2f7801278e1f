#pragma once
// The start-up sequence of the main window (FormShow): settings load, clock check, password panel.
namespace app
{

class TFormPrincipal;

class StartupSequence
{
public:
    explicit StartupSequence(TFormPrincipal &F) : F(F) {}
    void run();

private:
    TFormPrincipal &F;
};

} // namespace app

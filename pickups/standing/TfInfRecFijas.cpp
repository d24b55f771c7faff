#include "pickups/standing/TfInfRecFijas.h"

using namespace Qt::Literals::StringLiterals;

TfInfRecFijas::TfInfRecFijas(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfRecFijas"_s);
    fInfRecFijas = this;
}

TfInfRecFijas::~TfInfRecFijas()
{
    if (fInfRecFijas == this)
        fInfRecFijas = nullptr;
}

QString TfInfRecFijas::CodigoActual() const
{
    return {};
}

void TfInfRecFijas::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
}

void TfInfRecFijas::done(int resultado)
{
    TfInfBase::done(resultado);
}

void TfInfRecFijas::FormCreate()
{
    TfInfBase::FormCreate();
}

void TfInfRecFijas::FormShow()
{
    TfInfBase::FormShow();
}

void TfInfRecFijas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
}

std::optional<QString> BuscaRecFija(QWidget*, TModoAperturaRecFijas)
{
    return std::nullopt;
}

void RefrescaBusquedaRecFijas()
{
}

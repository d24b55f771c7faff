#include "settlements/couriers/prints/TfImprFactRep.h"

#include "base/gorbSistema.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfImprFactRep::TfImprFactRep(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprFactRep"_s);
    setWindowTitle(u"Impr. de liquidación de repartidores"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    chbFacturas = new QCheckBox(u"Resumida"_s, contenido);
    chbFacturas->setObjectName(u"chbFacturas"_s);
    chbFacturas->setChecked(true);
    chbFacturasDet = new QCheckBox(u"Detallada"_s, contenido);
    chbFacturasDet->setObjectName(u"chbFacturasDet"_s);
    chbFacturasDet->setChecked(true);
    columna->addWidget(chbFacturas);
    columna->addWidget(chbFacturasDet);
    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { accept(); });
    setContenido(contenido);
    resize(300, 150);
}

TfImprFactRep::~TfImprFactRep() = default;

bool TfImprFactRep::Resumida() const
{
    return chbFacturas->isChecked();
}

bool TfImprFactRep::Detallada() const
{
    return chbFacturasDet->isChecked();
}

void TfImprFactRep::accept()
{
    if (!Resumida() && !Detallada()) {
        MuestraMensaje(u"Información"_s, u"Debe seleccionar al menos un modo de impresión"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    TfFormBase::accept();
}

void TfImprFactRep::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString moverse = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(chbFacturas, u"[Espacio] Marcar/Desmarcar, "_s + moverse);
    setAyudaTeclado(chbFacturasDet, u"[Espacio] Marcar/Desmarcar, "_s + moverse);
    setAyudaTeclado(bImprimir, u"[Intro] Imprimir, [Esc] Cerrar"_s);
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

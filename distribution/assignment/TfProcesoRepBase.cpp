/*
 * Gives the derived windows their shared button row, permission check, keyboard help and small
 * input checks. A derived constructor builds its fields and ends with PonContenido, which creates
 * the buttons that the later permission and help steps use without testing for null.
 */
#include "distribution/assignment/TfProcesoRepBase.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ListaConTodos.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

void TfProcesoRepBase::PonContenido(QWidget* contenido, QBoxLayout& columna)
{
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAplicar = new QPushButton(u"&Aplicar"_s, contenido);
    bAplicar->setObjectName(u"bAplicar"_s);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bAplicar);
    botones->addWidget(bCerrar);
    columna.addLayout(botones);
    setContenido(contenido);

    auto* comandos = new ComandosFormulario(this);
    // The call is virtual, so the button runs the derived window's own process.
    comandos->registra(bAplicar, [this] { bAplicarClick(); });
    comandos->registra(bCerrar, [this] { close(); });
}

void TfProcesoRepBase::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Reading the window is not enough: without the "LE" right it opens with "Aplicar" disabled.
    bAplicar->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfProcesoRepBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(bAplicar, u"[Intro] Aplicar, "_s + rsTeclaEscCerrar.text());
    setAyudaTeclado(bCerrar, rsTeclaIntroEscCerrar.text());
}

void TfProcesoRepBase::FechasVaciasHoy(std::initializer_list<widgets::DateEdit*> fechas)
{
    // Dates that already hold a value are left alone, so calling this at each showing is harmless
    // to the user's choice.
    for (widgets::DateEdit* fecha : fechas)
        if (!fecha->date())
            fecha->setDate(core::DateTime::today());
}

bool TfProcesoRepBase::CompruebaLista(const ListaConTodos& lista, const QString& mensaje)
{
    // The "all" box is enough by itself, even with no item ticked; the list counts only when the
    // box is clear.
    if (lista.todos->isChecked() || !lista.lista->checkedCodes().isEmpty())
        return true;
    MuestraMensaje(rsgError, mensaje, MB_ICONINFORMATION, MB_OK);
    return false;
}

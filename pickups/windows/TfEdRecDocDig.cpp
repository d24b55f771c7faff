/*
 * Edits one link between a pickup and a digitised document on top of the generic record editor.
 * The constructor builds two fields but binds just the document, while the pickup code is copied
 * from the row each time the form is initialised. Each override runs the base's step first and
 * then adjusts its result.
 */
#include "pickups/windows/TfEdRecDocDig.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

TfEdRecDocDig::TfEdRecDocDig(QWidget* parent) : TfEdBase(parent)
{
    setObjectName(u"fEdRecDocDig"_s);
    setWindowTitle(u"Asociar documento de digitalización"_s);
    resize(420, 160);
    // The base's code panel is not used; the pickup code has its own row in the data panel.
    pnCodigo()->setVisible(false);
    auto* form = new QFormLayout(pnDatos());
    cdbeCodRec = new widgets::TextEdit(pnDatos());
    cdbeCodRec->setObjectName(u"cdbeCodRec"_s);
    cdbeCodRec->setReadOnly(true);
    cdbeDocDig = new widgets::TextEdit(pnDatos());
    cdbeDocDig->setObjectName(u"cdbeDocDig"_s);
    form->addRow(u"Recogida"_s, cdbeCodRec);
    form->addRow(u"Documento de digitalización"_s, cdbeDocDig);
    dsDADataSource()->bind(cdbeDocDig, u"V_DOC_DIG"_s);
}

TfEdRecDocDig::~TfEdRecDocDig() = default;

void TfEdRecDocDig::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    setAyudaTeclado(cdbeDocDig, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
}

void TfEdRecDocDig::CompruebaPermisos()
{
    TfEdBase::CompruebaPermisos();
    // Accept needs a profile, the exact right \"LE\" and a form that is not read-only. It is set
    // after the base's check so that this result stands.
    bAcepta()->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s && !soloLectura());
}

void TfEdRecDocDig::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    // Shown, not bound: a bound editor takes the field's writability.
    cdbeCodRec->setText(tabla() ? tabla()->value(u"V_COD_REC"_s).toString() : QString());
    // The document is the one field to type, so the focus starts there.
    cdbeDocDig->setFocus(Qt::OtherFocusReason);
}

void TfEdRecDocDig::ajustaBarras()
{
    TfEdBase::ajustaBarras();
    // Neither bar shows, so none of their commands runs, by a key either.
    for (QToolBar* barra : {barBotones(), barCambioRegistro()}) {
        barra->setVisible(false);
        for (QAction* a : barra->actions())
            a->setVisible(false);
    }
}

// The couriers' settlement windows show the system's own captions, titles and key help, each
// quoted once here: a slip in any of them fails its row.
#include "masterdata/TfManRepartidores.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtras.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtrasDatos.h"
#include "settlements/couriers/extras/TfManConsMotivosLiqRepExtras.h"
#include "settlements/couriers/prints/TfImprFactRep.h"
#include "settlements/couriers/prints/TfLiqRep.h"
#include "settlements/couriers/validation/TfBorraLiqRepValidada.h"
#include "settlements/couriers/validation/TfLiqRepPendienteFact.h"
#include "tests/settlements/couriers/VentanasLiqRep.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace liqreptest {

// Builds the eight windows side by side, reads their texts into one table and compares it row by
// row. No window is opened modally and no button is clicked, so this covers the wording and the
// initial ticks, not what the buttons do. To cover a new text, add a row that reads it from the
// live widget and quotes the expected string in full.
TEST(TextosLiqRep, EveryCaptionTitleAndKeyHelpIsTheSystems)
{
    // Declared first so that it is destroyed last: the windows below are released before the
    // fixture they were created under. Keep it above them.
    VentanasLiqRep v;
    // Each window is held by its own pointer for the length of the test, because the table below
    // reads from all eight of them at once.
    std::unique_ptr<TfLiqRepPendienteFact> pendiente(TfFormBase::Nuevo<TfLiqRepPendienteFact>());
    std::unique_ptr<TfBorraLiqRepValidada> borra(TfFormBase::Nuevo<TfBorraLiqRepValidada>());
    std::unique_ptr<TfFactRepDistribucionExtras> extras(TfFormBase::Nuevo<TfFactRepDistribucionExtras>());
    std::unique_ptr<TfFactRepDistribucionExtrasDatos> datos(TfFormBase::Nuevo<TfFactRepDistribucionExtrasDatos>());
    std::unique_ptr<TfImprFactRep> impr(TfFormBase::Nuevo<TfImprFactRep>());
    std::unique_ptr<TfLiqRep> liq(TfFormBase::Nuevo<TfLiqRep>());
    std::unique_ptr<TfManConsMotivosLiqRepExtras> motivos(TfFormBase::Nuevo<TfManConsMotivosLiqRepExtras>());
    std::unique_ptr<TfManRepartidores> repartidores(TfFormBase::Nuevo<TfManRepartidores>());
    // Ending shared by fields of the pending and settlement windows, where Esc closes. Rows put
    // the field's own key in front, so the date gives "[F3] Buscar fecha, [Esc] Cerrar, [Intro,
    // Abajo] Siguiente, [Arriba] Anterior".
    const QString mover = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The counterpart for the extras window and its data dialog, where F12 accepts and Esc cancels
    // instead of closing. Fields without a search, such as the courier's name and the amount, show
    // it with nothing in front.
    const QString moverDatos = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // Holds the text as read and not the widget, so titles, captions, formats and key help can
    // share one table. The name is there to tell which row failed.
    struct Caso {
        const char* nombre;
        QString visto;
        QString esperado;
    };
    // The texts are read while this table is being built, so the windows must exist by now and a
    // later change to a widget would not be seen. Ampersands mark the shortcut letter and are part
    // of what Qt returns, as are the leading spaces in the group titles, so both must be quoted.
    // Similar controls may differ between windows: the courier list of the settlement window
    // offers just "[Esc] Cerrar", while the provider list of the pending window also has the space
    // bar and the moving keys. Grid columns are found by field name, so their position does not
    // matter.
    const Caso casos[] = {
        {"pending title", pendiente->windowTitle(), u"Pendiente de facturar"_s},
        {"pending range", pendiente->findChild<QGroupBox*>(u"gbFechas"_s)->title(), u" &Rango de fechas de liquidación"_s},
        {"pending providers", pendiente->Proveedores.grupo->title(), u" &Proveedores"_s},
        {"pending couriers", pendiente->Repartidores.grupo->title(), u" &Repartidores"_s},
        {"pending all", pendiente->Repartidores.todos->text(), u"Todos"_s},
        {"pending accept", pendiente->bAceptar->text(), u"&Aceptar"_s},
        {"pending close", pendiente->bCancela->text(), u"&Cerrar"_s},
        {"pending accept help", pendiente->AyudaTeclado(pendiente->bAceptar), u"[Intro, Esc] Validar"_s},
        {"pending date help", pendiente->AyudaTeclado(pendiente->cdeFecInicio), u"[F3] Buscar fecha, "_s + mover},
        {"pending list help", pendiente->AyudaTeclado(pendiente->Proveedores.lista), u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"undo title", borra->windowTitle(), u"Deshacer validación de liquidación de repartidores"_s},
        {"undo apply", borra->bAplicar->text(), u"&Aplicar"_s},
        {"undo delete", borra->bBorrar->text(), u"&Borrar"_s},
        {"undo close", borra->bCancela->text(), u"&Cerrar"_s},
        {"undo apply help", borra->AyudaTeclado(borra->bAplicar), u"[Intro] Aplicar"_s},
        {"undo close help", borra->AyudaTeclado(borra->bCancela), u"[Intro, Esc] Cerrar"_s},
        {"extras title", extras->windowTitle(), u"Facturación de repartidores distribución/extras"_s},
        {"extras band", extras->pbxDistribucionExtras->text(), u"Distribución/extras"_s},
        {"extras new", extras->tbtnNuevo->text(), u"Nuevo"_s},
        {"extras edit", extras->tbtnEditar->text(), u"Editar"_s},
        {"extras delete", extras->tbtnBorrar->text(), u"Borrar"_s},
        {"extras close", extras->bCerrar->text(), u"Cerrar"_s},
        {"extras courier help", extras->AyudaTeclado(extras->beCodRep), u"[F3] Buscar repartidor, "_s + moverDatos},
        {"extras name help", extras->AyudaTeclado(extras->edCodRep), moverDatos},
        {"extras date help", extras->AyudaTeclado(extras->cdeFecha), u"[F3] Buscar fecha, "_s + moverDatos},
        {"extras close help", extras->AyudaTeclado(extras->bCerrar), u"[Intro, Esc] Cerrar"_s},
        {"extras amount column", extras->grdLiqRepExtras->columnByField(u"F_PRECIO_REP"_s)->caption(), u"Importe"_s},
        {"extras taxes column", extras->grdLiqRepExtras->columnByField(u"F_PRECIO_REP_IMP"_s)->caption(), u"Imp. con impuestos"_s},
        {"dialog title", datos->windowTitle(), u"Facturación de repartidores distribución/extras"_s},
        {"dialog amount format", datos->cedbImporte->displayFormat(), u",0.00 €;-,0.00 €"_s},
        {"dialog reason help", datos->AyudaTeclado(datos->bebdCodMotivo), u"[F3] Buscar tipo motivo, "_s + moverDatos},
        {"dialog amount help", datos->AyudaTeclado(datos->cedbImporte), moverDatos},
        {"dialog cancel help", datos->AyudaTeclado(datos->bCancela), u"[Intro, Esc] Cancelar, [F12] Aceptar"_s},
        {"print dialog title", impr->windowTitle(), u"Impr. de liquidación de repartidores"_s},
        {"print summary", impr->chbFacturas->text(), u"Resumida"_s},
        {"print detail", impr->chbFacturasDet->text(), u"Detallada"_s},
        {"print button", impr->bImprimir->text(), u"Imprimir"_s},
        {"print help", impr->AyudaTeclado(impr->bImprimir), u"[Intro] Imprimir, [Esc] Cerrar"_s},
        {"settlement title", liq->windowTitle(), u"Liquidación de repartidores"_s},
        {"settlement break", liq->cbSaltoPaginaRep->text(), u"Salto de página por repartidor"_s},
        {"settlement print", liq->bImprimir->text(), u"&Imprimir"_s},
        {"settlement all help", liq->AyudaTeclado(liq->Repartidores.todos), u"[F5] Aplicar filtro, "_s + mover},
        {"settlement list help", liq->AyudaTeclado(liq->Repartidores.lista), u"[Esc] Cerrar"_s},
        {"reasons title", motivos->windowTitle(), u"Mantenimiento de motivos liquidación repartidores extras"_s},
        {"couriers title", repartidores->windowTitle(), u"Repartidores"_s},
    };
    for (const Caso& k : casos) {
        // Adds the row's name to a failure, since the comparison below is the same line for the
        // whole table.
        SCOPED_TRACE(k.nombre);
        // An expectation and not an assertion, so one wrong text does not hide the others: a
        // single run reports each row that differs.
        EXPECT_EQ(k.visto, k.esperado);
    }
    // The page break for each courier starts ticked; this is the state of a newly created window,
    // before anyone touches it.
    EXPECT_TRUE(liq->cbSaltoPaginaRep->isChecked());
    // Summary and detail both start ticked, so accepting the print dialog untouched asks for the
    // two together. The check joins them, so a failure means at least one of the two was off.
    EXPECT_TRUE(impr->chbFacturas->isChecked() && impr->chbFacturasDet->isChecked());
}

} // namespace liqreptest

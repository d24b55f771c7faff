/*
 * Builds the entry form for a usual address and, on show, appends a row to tbCliDirHab and copies
 * the caller's proposed address into it. The constructor only ties edits to field names; the table
 * arrives later, in FormShow. So setEstructura has to be called before the form is shown, as later
 * changes do not reach the row.
 */
#include "masterdata/TfGrabaCliDirHab.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

TfGrabaCliDirHab::TfGrabaCliDirHab(QWidget* parent) : TfEdBase(parent)
{
    setObjectName(u"fGrabaCliDirHab"_s);
    setWindowTitle(u"Grabar dirección habitual"_s);
    dsDADataSource()->bind(cdbeCodigo(), u"V_COD"_s);

    auto* layout = new QGridLayout(pnDatos());
    const auto edicion = [this, layout](const QString& nombre, const QString& campo, const QString& titulo) {
        // A new QGridLayout already counts one row, so the first edit lands in row 1, the next in
        // row 2, and so on.
        const int fila = layout->rowCount();
        auto* etiqueta = new QLabel(titulo, pnDatos());
        auto* edit = new widgets::TextEdit(pnDatos());
        edit->setObjectName(nombre);
        etiqueta->setBuddy(edit);
        layout->addWidget(etiqueta, fila, 0);
        layout->addWidget(edit, fila, 1);
        dsDADataSource()->bind(edit, campo);
        return edit;
    };
    cdbeRef = edicion(u"cdbeRef"_s, u"V_REF"_s, u"Ref. código"_s);
    cdbeNom = edicion(u"cdbeNom"_s, u"V_NOM"_s, u"Nombre"_s);
    cdbeDir = edicion(u"cdbeDir"_s, u"V_DIR"_s, u"Dirección"_s);
    cdbePob = edicion(u"cdbePob"_s, u"V_POB"_s, u"Población"_s);
    cdbeCP = edicion(u"cdbeCP"_s, u"V_CP"_s, u"Código postal"_s);
    cdbeTlf = edicion(u"cdbeTlf"_s, u"V_TLF"_s, u"Teléfono"_s);
}

TfGrabaCliDirHab::~TfGrabaCliDirHab() = default;

void TfGrabaCliDirHab::FormShow()
{
    // The row is appended and filled first, so the base's show step already finds the table, the
    // insert mode and the values in place.
    AnadeDireccion();
    TfEdBase::FormShow();
}

void TfGrabaCliDirHab::AnadeDireccion()
{
    Q_ASSERT(fcdmMantenimientos);
    MemTable& t = fcdmMantenimientos->tbCliDirHab;
    dsDADataSource()->setTable(&t);
    setModo(TModoDatos::moInsercion);
    // A table that is already open keeps its loaded rows; the new one is added to them.
    if (!t.isActive())
        t.open();
    t.append();
    const TStructCliDirHab& e = m_estructura;
    // Holds pointers into m_estructura, not copies. V_COD and V_REF are absent, which leaves them
    // for the user to type.
    const std::pair<const char*, const QString*> textos[] = {
        {"V_COD_CLI", &e.V_COD_CLI},         {"V_COD_AGE", &e.V_COD_AGE},         {"V_NOM", &e.V_NOM},
        {"V_TLF", &e.V_TLF},                 {"V_CP", &e.V_CP},                   {"V_POB", &e.V_POB},
        {"V_DIR", &e.V_DIR},                 {"V_TIPO_VIA", &e.V_TIPO_VIA},       {"V_NUM", &e.V_NUM},
        {"V_PISO", &e.V_PISO},               {"V_OBS", &e.V_OBS},                 {"V_COD_AGE_CAN", &e.V_COD_AGE_CAN},
        {"V_PERS_CONTACTO", &e.V_PERS_CONTACTO}, {"V_TLF_MOVILES", &e.V_TLF_MOVILES}, {"V_EMAILS", &e.V_EMAILS},
    };
    for (const auto& [campo, valor] : textos)
        t.setValue(QLatin1String(campo), *valor);
    t.setValue(u"B_MOD_AGE_CAN"_s, e.B_MOD_AGE_CAN);
    // Column name and value are paired by index, so CamposAvisos and Avisos must keep the same
    // order.
    for (std::size_t i = 0; i < TStructCliDirHab::NumAvisos; ++i)
        t.setValue(TStructCliDirHab::CamposAvisos[i].toString(), e.Avisos[i]);
}

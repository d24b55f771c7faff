/*
 * Shows filter conditions as table rows that hold three combo boxes and one text item, and turns
 * them into links for a query. AnadeFila is the one place that builds rows, and it fills the four
 * cells of each, so the other methods can use the combos without testing for null. Filas reads the
 * widgets into plain values and setFila writes such values back. EnlacesCondiciones works on those
 * values alone and needs no widget. Edits to a combo or to a value both end in cambiada.
 */
#include "framework/forms/RejillaCondiciones.h"

#include "framework/forms/ComandosFormulario.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The numbering has to match the order of the header captions set in the constructor, which also
// fixes the column count at four.
enum ColumnaCondicion { ColCampo, ColCriterio, ColValor, ColConexion };

// Null for a cell that holds no combo, such as any in ColValor, or for a row that does not exist.
QComboBox* comboCondicion(const QTableWidget& tabla, int fila, int columna)
{
    return qobject_cast<QComboBox*>(tabla.cellWidget(fila, columna));
}

} // namespace

// Gives one link per row, including rows without a condition, so that their connector is not lost.
// With columnas {A, B}, a row with campo 1, EsIgual and value x becomes equals(B, x), while a row
// with campo 2 gets a link with no condition.
QList<ChainLink> EnlacesCondiciones(const QList<FilaCondicion>& filas, const QStringList& columnas)
{
    QList<ChainLink> enlaces;
    for (const FilaCondicion& f : filas) {
        ChainLink enlace;
        enlace.next = f.conexion;
        // The lower bound matters too: a "Campo" combo without choices reports index -1. The value
        // is not trimmed, so one made only of blanks still counts as a condition.
        if (!f.valor.isEmpty() && f.campo >= 0 && f.campo < columnas.size()) {
            const QString& columna = columnas[f.campo];
            switch (f.criterio) {
            case CriterioCondicion::Contiene: enlace.condition = querytext::contains(columna, f.valor); break;
            case CriterioCondicion::ComienzaPor: enlace.condition = querytext::startsWith(columna, f.valor); break;
            case CriterioCondicion::EsIgual: enlace.condition = querytext::equals(columna, f.valor); break;
            }
        }
        enlaces.append(enlace);
    }
    return enlaces;
}

RejillaCondiciones::RejillaCondiciones(const QString& nombre, QWidget* padre) : RejillaCondiciones(nombre, DisposicionCondiciones(), padre) {}

RejillaCondiciones::RejillaCondiciones(const QString& nombre, const DisposicionCondiciones& disposicion, QWidget* padre)
    : QWidget(padre), m_campos(disposicion.campos)
{
    setObjectName(nombre);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    m_tabla = new QTableWidget(0, 4, this);
    m_tabla->setObjectName(nombre + u"Tabla"_s);
    m_tabla->setHorizontalHeaderLabels({u"Campo"_s, u"Criterio"_s, u"Valor"_s, disposicion.conexion});
    m_tabla->horizontalHeader()->setStretchLastSection(true);
    m_tabla->verticalHeader()->setVisible(disposicion.numerosFila);
    columna->addWidget(m_tabla, 1);
    if (disposicion.navegador) {
        auto* navegador = new QHBoxLayout;
        navegador->setContentsMargins(0, 0, 0, 0);
        const auto boton = [this, navegador](const QString& sufijo, const QString& texto, const QString& pista) {
            auto* b = new QToolButton(this);
            b->setObjectName(objectName() + sufijo);
            b->setText(texto);
            b->setToolTip(pista);
            navegador->addWidget(b);
            return b;
        };
        m_anadir = boton(u"Anadir"_s, u"+"_s, u"Añadir registro"_s);
        m_borrar = boton(u"Borrar"_s, u"-"_s, u"Borrar registro"_s);
        navegador->addStretch(1);
        columna->addLayout(navegador);
        // Both handles are kept so that RegistraComandos can cut exactly these connections. Were
        // they left in place, one click would act once directly and once more as a command.
        m_anadirDirecto = connect(m_anadir, &QToolButton::clicked, this, &RejillaCondiciones::AnadeFila);
        m_borrarDirecto = connect(m_borrar, &QToolButton::clicked, this, &RejillaCondiciones::BorraFila);
    }
    for (int i = 0; i < disposicion.filas; ++i)
        AnadeFila();
    // The rows it starts with leave no cell current.
    m_tabla->setCurrentCell(-1, -1);
    // Connected after the starting rows exist. It covers typed values only, since the combos are
    // connected one by one in AnadeFila.
    connect(m_tabla, &QTableWidget::itemChanged, this, &RejillaCondiciones::cambiada);
}

// Needs a grid laid out with a navigator, because without one there are no buttons to register.
void RejillaCondiciones::RegistraComandos(ComandosFormulario& comandos)
{
    Q_ASSERT(m_anadir && m_borrar);
    disconnect(m_anadirDirecto);
    disconnect(m_borrarDirecto);
    comandos.registra(m_anadir, [this] { AnadeFila(); });
    comandos.registra(m_borrar, [this] { BorraFila(); });
}

// The position is read before clear(), which resets it to -1. A row at position 3 falls back to 0
// when only two names are given. The combos keep signalling meanwhile, so cambiada may fire more
// than once per row, and a listener that calls Filas at that moment can see campo as -1.
void RejillaCondiciones::setCampos(const QStringList& nombres)
{
    m_campos = nombres;
    for (int fila = 0; fila < m_tabla->rowCount(); ++fila) {
        QComboBox* campo = comboCondicion(*m_tabla, fila, ColCampo);
        const int actual = campo->currentIndex();
        campo->clear();
        campo->addItems(nombres);
        campo->setCurrentIndex(actual < nombres.size() ? actual : 0);
    }
}

void RejillaCondiciones::AnadeFila()
{
    // The new row goes at the end, so the old row count is its index.
    const int fila = m_tabla->rowCount();
    // One change once the row is whole.
    const QSignalBlocker bloqueo(m_tabla);
    m_tabla->insertRow(fila);
    auto* campo = new QComboBox(m_tabla);
    campo->addItems(m_campos);
    auto* criterio = new QComboBox(m_tabla);
    // These texts must stay in the order of CriterioCondicion, since Filas and setFila convert
    // between the enum and this combo's index.
    criterio->addItems({u"Contiene:"_s, u"Comienza por:"_s, u"Es igual a:"_s});
    auto* conexion = new QComboBox(m_tabla);
    conexion->addItems({u"Y"_s, u"O"_s});
    m_tabla->setCellWidget(fila, ColCampo, campo);
    m_tabla->setCellWidget(fila, ColCriterio, criterio);
    m_tabla->setItem(fila, ColValor, new QTableWidgetItem());
    m_tabla->setCellWidget(fila, ColConexion, conexion);
    // Connected once the choices are loaded, so that filling the combos does not count as an edit.
    for (QComboBox* combo : {campo, criterio, conexion})
        connect(combo, &QComboBox::currentIndexChanged, this, &RejillaCondiciones::cambiada);
    // Leaves the new row current, which makes it the one BorraFila would remove next.
    m_tabla->setCurrentCell(fila, ColValor);
    // Still reaches listeners, as the blocker silences the table and not this widget.
    Q_EMIT cambiada();
}

// Does nothing while no cell is current, as is the case just after construction.
void RejillaCondiciones::BorraFila()
{
    if (m_tabla->currentRow() >= 0) {
        m_tabla->removeRow(m_tabla->currentRow());
        Q_EMIT cambiada();
    }
}

int RejillaCondiciones::NumFilas() const
{
    return m_tabla->rowCount();
}

QList<FilaCondicion> RejillaCondiciones::Filas() const
{
    QList<FilaCondicion> filas;
    for (int fila = 0; fila < m_tabla->rowCount(); ++fila) {
        const QTableWidgetItem* valor = m_tabla->item(fila, ColValor);
        filas.append({comboCondicion(*m_tabla, fila, ColCampo)->currentIndex(),
                      CriterioCondicion(comboCondicion(*m_tabla, fila, ColCriterio)->currentIndex()),
                      valor ? valor->text() : QString(),
                      comboCondicion(*m_tabla, fila, ColConexion)->currentIndex() == 1 ? Connector::Or : Connector::And});
    }
    return filas;
}

// Adds rows until the index exists: setFila(3, ...) on a grid with one row appends three, and the
// ones in between keep their defaults. The index must not be negative. Rows added and cells
// changed signal separately, so one call can emit cambiada several times.
void RejillaCondiciones::setFila(int fila, const FilaCondicion& condicion)
{
    while (m_tabla->rowCount() <= fila)
        AnadeFila();
    comboCondicion(*m_tabla, fila, ColCampo)->setCurrentIndex(condicion.campo);
    comboCondicion(*m_tabla, fila, ColCriterio)->setCurrentIndex(int(condicion.criterio));
    m_tabla->item(fila, ColValor)->setText(condicion.valor);
    comboCondicion(*m_tabla, fila, ColConexion)->setCurrentIndex(condicion.conexion == Connector::Or ? 1 : 0);
}

#include "session/TfConfVarBase.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "base/gorbClaves.h"
#include "base/gorbSistema.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "session/DialogButtons.h"
#include "session/PermisosDialogos.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// A real number of at most two decimals; a typed "," or "." becomes the locale's separator.
class ValidadorReal final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        const QChar separador = QLocale().decimalPoint().at(0);
        for (QChar& c : input)
            if (c == u',' || c == u'.')
                c = separador;
        if (input.isEmpty())
            return Intermediate;
        const QRegularExpression forma(u"^\\d+(%1\\d{0,2})?$"_s.arg(QRegularExpression::escape(separador)));
        return forma.match(input).hasMatch() ? Acceptable : Invalid;
    }
};

} // namespace

TfConfVarBase::TfConfVarBase(dataset::MemTable& tabla, QWidget* parent) : TfFormBase(parent), m_tabla(tabla)
{
    setObjectName(u"fConfVarBase"_s);
    resize(640, 480);
    auto* contenido = new QWidget(this);
    auto* column = new QVBoxLayout(contenido);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(u"Buscar"_s, contenido));
    edBuscar = new QLineEdit(contenido);
    edBuscar->setObjectName(u"edBuscar"_s);
    busqueda->addWidget(edBuscar, 1);
    bbtnSiguiente = new QPushButton(u"Siguiente"_s, contenido);
    bbtnSiguiente->setObjectName(u"bbtnSiguiente"_s);
    busqueda->addWidget(bbtnSiguiente);
    column->addLayout(busqueda);

    grVariables = addTableGrid(*column, contenido, u"grVariables"_s, m_tabla, {});
    tvVariables = grVariables->activeTableView();
    tvVariables->setObjectName(u"grdVariables"_s);
    tvVariables->addColumn(u"grdVariablesCV_GRUPO"_s, u"CV_GRUPO"_s, u"Grupo"_s)->setEditable(false);
    tvVariables->addColumn(u"grdVariablesCV_DES"_s, u"CV_DES"_s, u"Variable"_s)->setEditable(false);
    widgets::GridColumn* valor = tvVariables->addColumn(u"grdVariablesV_VALOR"_s, u"V_VALOR"_s, u"Valor"_s);
    valor->setCheckValues(u"True"_s, u"False"_s);
    valor->setEditPropertiesHandler([this](int fila) { return propiedadesFila(fila); });
    valor->setCustomDraw([this](const widgets::GridColumn::CellPaint& celda) { return pintaValor(celda); });
    widgets::GridColumn* descripcion = tvVariables->addColumn(u"grdVariablesCV_VALOR_DES"_s, u"CV_VALOR_DES"_s, u"Desc. valor"_s);
    descripcion->setEditable(false);
    descripcion->setCustomDraw([this](const widgets::GridColumn::CellPaint& celda) {
        const int posicion = tvVariables->tablePositionOfRow(celda.recordIndex);
        const QString nombre = m_tabla.valueAt(posicion, m_tabla.fieldIndex(u"V_NOM"_s)).toString();
        if (nombre != m_revelada && !m_descripciones.contains(nombre))
            return false;
        const QString texto = nombre == m_revelada ? m_tabla.valueAt(posicion, m_tabla.fieldIndex(u"V_VALOR"_s)).toString()
                                                   : m_descripciones.value(nombre);
        QStyleOptionViewItem opcion = *celda.option;
        opcion.text = texto;
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opcion, celda.painter, opcion.widget);
        return true;
    });
    if (m_tabla.hasField(u"I_ID_PERF"_s))
        tvVariables->addColumn(u"grdVariablesI_ID_PERF"_s, u"I_ID_PERF"_s)->setVisible(false);

    std::tie(bAcepta, bCancela) = addAcceptCancel(*column, contenido, *this);
    setContenido(contenido);
    connect(edBuscar, &QLineEdit::textEdited, this, [this](const QString& texto) { Busca(texto, false); });
    connect(bbtnSiguiente, &QPushButton::clicked, this, [this] {
        Busca(edBuscar->text(), true);
        edBuscar->setFocus();
    });

    PreparaRejillaPermisos(*grVariables);
}

TfConfVarBase::~TfConfVarBase()
{
    desencadena();
    tvVariables->setTable(nullptr);
}

void TfConfVarBase::RegistraTablaRelacionada(const QString& variable, const TablaRelacionada& relacion)
{
    m_relaciones.insert(variable, relacion);
}

void TfConfVarBase::RegistraVentanaAvanzada(const QString& variable, VentanaAvanzada ventana)
{
    m_ventanas.insert(variable, std::move(ventana));
}

void TfConfVarBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setDialogKeyHelp(*this, {edBuscar, grVariables}, bAcepta, bCancela);
}

void TfConfVarBase::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s);
}

widgets::GridColumn::EditProperties TfConfVarBase::PropiedadesValor(const QString& tipo, bool relTabla, int tamanno)
{
    widgets::GridColumn::EditProperties p;
    if (relTabla && tipo != u"E"_s) {
        p.maxLength = tamanno;
        p.buttonText = u"..."_s;
    } else if (tipo == u"A"_s) {
        p.readOnly = true;
        p.buttonText = u"Opciones avanzadas"_s;
    } else if (tipo == u"D"_s) {
        p.inputMask = u"99/99/9999"_s;
        p.lineButtons = {{u"Borrar"_s, [](QLineEdit& editor) { editor.clear(); }},
                         {u"Hoy"_s, [](QLineEdit& editor) { editor.setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s)); }}};
    } else if (tipo == u"B"_s) {
        p.kind = widgets::GridColumn::Kind::CheckBox;
    } else if (tipo == u"F"_s) {
        p.validator = [](QObject* parent) -> QValidator* { return new ValidadorReal(parent); };
    } else if (tipo == u"P"_s) {
        p.password = true;
        p.maxLength = tamanno;
        p.buttonText = u"Ver"_s;
    } else if (tipo == u"C"_s) {
        p.readOnly = true;
        p.buttonText = u"..."_s;
    } else if (tipo == u"H"_s) {
        p.inputMask = u"99:99"_s;
    } else if (tipo != u"E"_s) {
        p.maxLength = tamanno;
        if (tipo == u"I"_s)
            p.validator = [](QObject* parent) -> QValidator* {
                return new QRegularExpressionValidator(QRegularExpression(u"[-0-9]*"_s), parent);
            };
    }
    return p;
}

std::optional<widgets::GridColumn::EditProperties> TfConfVarBase::propiedadesFila(int fila) const
{
    const int posicion = tvVariables->tablePositionOfRow(fila);
    if (posicion < 0)
        return std::nullopt;
    auto valor = [&](const QString& campo) { return m_tabla.valueAt(posicion, m_tabla.fieldIndex(campo)); };
    const QString tipo = valor(u"V_TIPO"_s).toString();
    const bool relTabla = valor(u"B_REL_TABLA"_s).toBool();
    widgets::GridColumn::EditProperties p = PropiedadesValor(tipo, relTabla, valor(u"I_TAMANNO"_s).toInt());
    auto* self = const_cast<TfConfVarBase*>(this);
    if (relTabla && tipo != u"E"_s)
        p.buttonClick = [self] { EjecutaComando([self] { self->erbebdButtonEditPropertiesButtonClick(); }); };
    else if (tipo == u"A"_s)
        p.buttonClick = [self] { EjecutaComando([self] { self->erbeOpcAvPropertiesButtonClick(); }); };
    else if (tipo == u"P"_s) {
        p.buttonClick = [self] { EjecutaComando([self] { self->erbePasswordPropertiesButtonClick(); }); };
        p.textEdited = [self] {
            if (self->m_revelada.isEmpty())
                return;
            self->m_revelada.clear();
            self->tvVariables->update();
        };
    }
    else if (tipo == u"C"_s)
        p.buttonClick = [self] { EjecutaComando([self] { self->erbeColorPropertiesButtonClick(); }); };
    return p;
}

bool TfConfVarBase::pintaValor(const widgets::GridColumn::CellPaint& celda) const
{
    const int posicion = tvVariables->tablePositionOfRow(celda.recordIndex);
    const QString tipo = m_tabla.valueAt(posicion, m_tabla.fieldIndex(u"V_TIPO"_s)).toString();
    QStyleOptionViewItem opcion = *celda.option;
    QStyle* estilo = QApplication::style();
    if (tipo == u"A"_s) {
        opcion.text = u"Opciones avanzadas"_s;
        opcion.font.setItalic(true);
        opcion.palette.setColor(QPalette::Text, Qt::gray);
    } else if (tipo == u"P"_s) {
        opcion.text = QString(celda.value.toString().size(), u'*');
    } else if (tipo == u"C"_s && !celda.value.toString().isEmpty()) {
        celda.painter->fillRect(celda.rect, QColor(celda.value.toString()));
        return true;
    } else if (tipo == u"B"_s) {
        opcion.text.clear();
        estilo->drawControl(QStyle::CE_ItemViewItem, &opcion, celda.painter, opcion.widget);
        QStyleOptionViewItem marca = opcion;
        const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, opcion.widget);
        marca.rect = QRect(celda.rect.center().x() - lado / 2, celda.rect.center().y() - lado / 2, lado, lado);
        const bool marcada = celda.value.toString().compare(u"True"_s, Qt::CaseInsensitive) == 0;
        marca.state = (opcion.state & ~QStyle::State_HasFocus) | (marcada ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &marca, celda.painter, opcion.widget);
        return true;
    } else {
        return false;
    }
    estilo->drawControl(QStyle::CE_ItemViewItem, &opcion, celda.painter, opcion.widget);
    return true;
}

void TfConfVarBase::FormShow()
{
    TfFormBase::FormShow();
    bool hayRelacionados = false;
    {
        const dataset::FrozenControls congelada(m_tabla);
        const dataset::MemTable::Bookmark actual = m_tabla.bookmark();
        for (m_tabla.first(); !m_tabla.eof(); m_tabla.next()) {
            if (!m_tabla.value(u"B_REL_TABLA"_s).toBool())
                continue;
            hayRelacionados = true;
            if (m_buscaRegShow)
                compruebaRelacionado(m_tabla);
        }
        if (m_tabla.bookmarkValid(actual))
            m_tabla.gotoBookmark(actual);
        else
            m_tabla.first();
    }
    tvVariables->columnByName(u"grdVariablesCV_VALOR_DES"_s)->setVisible(m_buscaRegShow || hayRelacionados);
    tvVariables->groupBy(tvVariables->columnByName(u"grdVariablesCV_GRUPO"_s));
    tvVariables->expandAll();
    tvVariables->setSortOrder(tvVariables->columnByName(u"grdVariablesCV_DES"_s), widgets::GridTableView::SortOrder::Ascending);
    edBuscar->clear();
    encadena();
}

void TfConfVarBase::encadena()
{
    if (m_guardados)
        return;
    m_guardados = m_tabla.handlers();
    const dataset::MemTable::Handlers guardados = *m_guardados;
    m_tabla.setBeforePost([this, guardados](dataset::MemTable& t) {
        if (guardados.beforePost)
            guardados.beforePost(t);
        compruebaRelacionado(t);
    });
    m_tabla.setAfterScroll([this, guardados](dataset::MemTable& t) {
        if (guardados.afterScroll)
            guardados.afterScroll(t);
        if (!m_revelada.isEmpty() && t.value(u"V_NOM"_s).toString() != m_revelada)
            m_revelada.clear();
    });
}

void TfConfVarBase::desencadena()
{
    if (!m_guardados)
        return;
    m_tabla.setHandlers(*m_guardados);
    m_guardados.reset();
}

void TfConfVarBase::compruebaRelacionado(dataset::MemTable& t)
{
    const QString nombre = t.value(u"V_NOM"_s).toString();
    const auto relacion = m_relaciones.constFind(nombre);
    if (relacion == m_relaciones.constEnd() || !relacion->tabla || !t.value(u"B_REL_TABLA"_s).toBool())
        return;
    const bool enEdicion = t.state() == dataset::MemTable::State::Edit;
    const core::Variant valor = t.value(u"V_VALOR"_s);
    if (enEdicion && valor == t.valueAt(t.recNo() - 1, t.fieldIndex(u"V_VALOR"_s)) && m_descripciones.contains(nombre))
        return;
    QString descripcion;
    if (ValidaCodigoCampos(*relacion->tabla, nullptr, {valor}, relacion->campoCodigo, QString(), true, {}, {}))
        descripcion = relacion->tabla->value(relacion->campoDescripcion).toString();
    else if (!valor.isEmpty() && !valor.toString().isEmpty())
        MuestraMensaje(u"Información"_s, relacion->mensaje, MB_ICONINFORMATION, MB_OK);
    m_descripciones.insert(nombre, descripcion);
    if (t.field(u"CV_VALOR_DES"_s).isStored() && enEdicion)
        t.setValue(u"CV_VALOR_DES"_s, descripcion);
}

void TfConfVarBase::erbebdButtonEditPropertiesButtonClick()
{
    const auto relacion = m_relaciones.constFind(m_tabla.value(u"V_NOM"_s).toString());
    if (relacion == m_relaciones.constEnd() || !relacion->lista)
        return;
    if (m_tabla.state() != dataset::MemTable::State::Edit)
        m_tabla.edit();
    if (SeleccionaRegistroCampos(relacion->lista, &m_tabla, {relacion->campoCodigo}, {u"V_VALOR"_s}, NomMenu(), CaptionMenu(),
                                 QString(), QString(), true)) {
        m_descripciones.insert(m_tabla.value(u"V_NOM"_s).toString(), relacion->tabla ? relacion->tabla->value(relacion->campoDescripcion).toString() : QString());
        m_tabla.post();
    }
}

void TfConfVarBase::erbeOpcAvPropertiesButtonClick()
{
    const auto ventana = m_ventanas.constFind(m_tabla.value(u"V_NOM"_s).toString());
    if (ventana == m_ventanas.constEnd() || !*ventana)
        return;
    const std::unique_ptr<TfFormBase> avanzada((*ventana)(this));
    avanzada->setNomMenu(NomMenu());
    avanzada->setCaptionMenu(CaptionMenu());
    avanzada->exec();
}

void TfConfVarBase::erbeColorPropertiesButtonClick()
{
    const QColor color = QColorDialog::getColor(QColor(m_tabla.value(u"V_VALOR"_s).toString()), this);
    if (!color.isValid())
        return;
    m_tabla.edit();
    m_tabla.setValue(u"V_VALOR"_s, color.name());
    m_tabla.post();
}

bool TfConfVarBase::cambiada(int posicion) const
{
    // A row changed since loading: its value differs from the one in the change log's original.
    const int valor = m_tabla.fieldIndex(u"V_VALOR"_s);
    const int nombre = m_tabla.fieldIndex(u"V_NOM"_s);
    const QString clave = m_tabla.valueAt(posicion, nombre).toString();
    for (const dataset::Change& cambio : m_tabla.changeLog().changes()) {
        if (cambio.type == dataset::ChangeType::Delete || cambio.newValues.value(nombre).toString() != clave)
            continue;
        return cambio.type == dataset::ChangeType::Insert || cambio.oldValues.value(valor) != cambio.newValues.value(valor);
    }
    return false;
}

void TfConfVarBase::erbePasswordPropertiesButtonClick()
{
    const QString nombre = m_tabla.value(u"V_NOM"_s).toString();
    if (m_revelada == nombre || !cambiada(m_tabla.recNo() - 1))
        m_revelada.clear();
    else
        m_revelada = nombre;
    tvVariables->update();
}

QString TfConfVarBase::DescripcionValor() const
{
    const QString nombre = m_tabla.value(u"V_NOM"_s).toString();
    if (nombre == m_revelada)
        return m_tabla.value(u"V_VALOR"_s).toString();
    if (m_descripciones.contains(nombre))
        return m_descripciones.value(nombre);
    return m_tabla.field(u"CV_VALOR_DES"_s).isStored() ? m_tabla.value(u"CV_VALOR_DES"_s).toString() : QString();
}

void TfConfVarBase::Busca(const QString& texto, bool siguiente)
{
    if (texto.isEmpty())
        return;
    const widgets::GridColumn* variable = tvVariables->columnByName(u"grdVariablesCV_DES"_s);
    const int desde = siguiente ? tvVariables->focusedRow() + 1 : 0;
    for (int fila = qMax(0, desde); fila < tvVariables->rowCount(); ++fila)
        if (tvVariables->cellText(fila, variable).startsWith(texto, Qt::CaseInsensitive)) {
            tvVariables->setFocusedRow(fila);
            return;
        }
}

QList<int> TfConfVarBase::filasPassword() const
{
    QList<int> filas;
    const int tipo = m_tabla.fieldIndex(u"V_TIPO"_s);
    for (int i = 0; i < m_tabla.recordCount(); ++i)
        if (m_tabla.valueAt(i, tipo).toString() == u"P"_s && cambiada(i))
            filas.append(i);
    return filas;
}

bool TfConfVarBase::GrabaVariables()
{
    if (m_tabla.state() == dataset::MemTable::State::Edit)
        m_tabla.post();
    desencadena();
    m_revelada.clear();
    const QList<int> filas = filasPassword();
    auto transforma = [this, &filas](const std::function<QString(const QString&)>& f) {
        const dataset::FrozenControls congelada(m_tabla);
        for (int posicion : filas) {
            m_tabla.setRecNo(posicion + 1);
            m_tabla.edit();
            m_tabla.setValue(u"V_VALOR"_s, f(m_tabla.value(u"V_VALOR"_s).toString()));
            m_tabla.post();
        }
    };
    transforma(&CodificaTexto);
    const bool grabado = GrabaTabla(m_tabla);
    if (!grabado)
        transforma(&DecodificaTexto);
    encadena();
    return grabado;
}

void TfConfVarBase::done(int resultado)
{
    if (!m_sinCierre) {
        const bool aceptar = resultado == QDialog::Accepted;
        if (aceptar && !bAcepta->isEnabled())
            return;
        if (aceptar) {
            bool grabado = false;
            EjecutaComando([&] { grabado = GrabaVariables(); });
            if (!grabado)
                return;
        } else if (bAcepta->isEnabled() && bAcepta->isVisible() && m_tabla.hasChanges()) {
            if (MuestraMensaje(u"Confirmación"_s, u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, MB_ICONQUESTION,
                               MB_YESNO)
                != IDYES)
                return;
            CancelaTabla(m_tabla);
        } else {
            CancelaTabla(m_tabla);
        }
    }
    desencadena();
    TfFormBase::done(resultado);
}

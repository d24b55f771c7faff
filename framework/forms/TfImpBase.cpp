/*
 * Loads rows from a file by an import template and keeps a grid of the rows that were refused. On
 * show, CargaPlantillas fills the template list; the import command then builds tbTabla from the
 * chosen template's field rows, lets the format's reader fill it and calls GrabaImportacion, which
 * a descendant overrides to save. Refusals made while reading live in m_rechazos and are copied
 * into tbNoImp, where a descendant's own rows may stand beside them; I_RECHAZO tells the two kinds
 * apart. Deleting a row goes through quitaFilaEnfocada, which updates whichever side owns it.
 * tbTabla, m_clave and m_campos describe the last import, so they are meant to be read from
 * GrabaImportacion onwards.
 */
#include "framework/forms/TfImpBase.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/ClaveImportacion.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ConversionImportacion.h"
#include "framework/forms/LectoresPlantilla.h"
#include "framework/forms/RejillasFormulario.h"
#include "framework/forms/TfProcesando.h"
#include "platform/core/Exception.h"
#include "platform/reporting/PrintSubmission.h"
#include "platform/reporting/PrintTarget.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/ExportSheet.h"
#include "platform/widgets/SheetWriter.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using dataset::Field;
using dataset::FieldType;
using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString AyudaNavegacionImpBase = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

QPushButton* botonImpBase(QWidget* padre, QHBoxLayout& fila, const QString& nombre, const QString& caption)
{
    auto* b = new QPushButton(caption, padre);
    b->setObjectName(nombre);
    // An auto-default button in a dialog would take the Enter key, which the keyboard help gives
    // to moving on to the next control.
    b->setAutoDefault(false);
    fila.addWidget(b);
    return b;
}

// Separators are single characters, so a longer text gives its first one (";," gives ';') and an
// empty field gives a null QChar.
QChar primerCaracterPlantilla(const MemTable& t, const QString& campo)
{
    const QString s = t.value(campo).toString();
    return s.isEmpty() ? QChar() : s.front();
}

// Maps the model's type letter to a table field type. F and M both become Float, and a letter not
// listed, like S, becomes String.
FieldType tipoCampoModeloImp(QChar tipo)
{
    switch (tipo.unicode()) {
    case u'I':
        return FieldType::Integer;
    case u'F':
    case u'M':
        return FieldType::Float;
    case u'D':
        return FieldType::DateTime;
    case u'B':
        return FieldType::Boolean;
    default:
        return FieldType::String;
    }
}

// The template table in use and its field rows.
struct TablasPlantillaImp {
    MemTable* plantillas;
    MemTable* campos;
};

// Returns the template table together with its own field table, so that a caller cannot mix the
// branch-office pair with the other one. The data module must already exist.
TablasPlantillaImp tablasPlantillaImp(bool agencia)
{
    Q_ASSERT(fcdmMantenimientos);
    if (agencia)
        return {&fcdmMantenimientos->tbPlantImpAge, &fcdmMantenimientos->tbPlantImpAgeCampos};
    return {&fcdmMantenimientos->tbPlantImpExp, &fcdmMantenimientos->tbPlantImpExpCampos};
}

// The session's scope as the template tables' parameters.
QList<std::pair<QString, core::Variant>> parametrosSesionPlantillas()
{
    // The three cases name the same five parameters, blank where they do not apply. A blank
    // therefore overwrites what an earlier session of another kind left in the table.
    const TSesion& s = SesionActiva;
    switch (s.TipoLogin) {
    case LoginKind::Branch:
        return {{u"V_COD_USU"_s, s.CodUsuario}, {u"V_COD_AGE"_s, s.CodAgencia}, {u"V_COD_CLI"_s, QString()},
                {u"V_COD_CLI_DEP"_s, QString()}, {u"V_AP"_s, u"CLIENT"_s}};
    case LoginKind::Customer:
        return {{u"V_COD_USU"_s, QString()}, {u"V_COD_AGE"_s, s.CodAgencia}, {u"V_COD_CLI"_s, s.CodCliente},
                {u"V_COD_CLI_DEP"_s, QString()}, {u"V_AP"_s, u"CLIFIN"_s}};
    default:
        return {{u"V_COD_USU"_s, QString()}, {u"V_COD_AGE"_s, s.CodAgencia}, {u"V_COD_CLI"_s, s.CodCliente},
                {u"V_COD_CLI_DEP"_s, s.CodDepartamento}, {u"V_AP"_s, u"DEPFIN"_s}};
    }
}

// Opens the table with those parameters, fetching again only when one differs or it is closed.
void abreTablaPlantillas(MemTable& tabla, const QList<std::pair<QString, core::Variant>>& parametros)
{
    // A closed table starts out as different, which forces the fetch. Values are compared as text,
    // so a number 5 and a text "5" count as equal, and a parameter the table does not have counts
    // as a difference.
    bool iguales = tabla.isActive();
    for (const auto& [nombre, valor] : parametros) {
        const std::optional<core::Variant> actual = tabla.param(nombre);
        if (!actual || actual->toString() != valor.toString())
            iguales = false;
    }
    if (iguales)
        return;
    QStringList nombres;
    QList<core::Variant> valores;
    for (const auto& [nombre, valor] : parametros) {
        nombres.append(nombre);
        valores.append(valor);
    }
    AbreTablaParametros(tabla, nombres, valores);
}

// Tells whether the user's profile grants a menu entry. An empty name, or a profile table that is
// absent or closed, grants nothing. SL is enough here, while CompruebaPermisos asks for LE before
// it enables the writing commands.
bool perfilDaPlantillas(const QString& nomMenu)
{
    MemTable* perfiles = TfFormBase::tablaPerfiles();
    if (nomMenu.isEmpty() || !perfiles || !perfiles->isActive())
        return false;
    const QString tipo = perfiles->lookup(u"V_NOM_MENU"_s, {nomMenu}, u"V_TIPO"_s).toString();
    return tipo == u"SL" || tipo == u"LE";
}

} // namespace

TfImpBase::TfImpBase(QWidget* parent) : TfFormBase(parent), tbTabla(this), tbNoImp(this)
{
    setObjectName(u"fImpBase"_s);
    tbTabla.setObjectName(u"tbTabla"_s);
    tbTabla.setLogChanges(false);
    tbNoImp.setObjectName(u"tbNoImp"_s);
    tbNoImp.setLogChanges(false);
    // I_RECHAZO holds the key of a refusal in m_rechazos and stays empty in rows that come from
    // elsewhere. The 250 of ERROR is the length to which muestraRechazos cuts its texts.
    tbNoImp.setFields({Field(u"I_COD_ERROR"_s, FieldType::Integer), Field(u"ERROR"_s, FieldType::String, 250),
                       Field(u"I_ID"_s, FieldType::Integer), Field(u"I_RECHAZO"_s, FieldType::Integer)});
    m_comandos = new ComandosFormulario(this);
    // The controls come first because registraComandos binds commands to the buttons made here;
    // m_comandos must exist by then too.
    construyeControles();
    registraComandos();
}

TfImpBase::~TfImpBase() = default;

void TfImpBase::construyeControles()
{
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* barra = new QHBoxLayout;
    bbtnImportar = botonImpBase(contenido, *barra, u"bbtnImportar"_s, u"Importar"_s);
    bbtnBorrar = botonImpBase(contenido, *barra, u"bbtnBorrar"_s, u"Borrar"_s);
    bbtnBorrarTodos = botonImpBase(contenido, *barra, u"bbtnBorrarTodos"_s, u"Borrar todos"_s);
    bbtnCompletar = botonImpBase(contenido, *barra, u"bbtnCompletar"_s, u"Completar"_s);
    // Shown by a descendant that gives it a command.
    bbtnCompletar->setVisible(false);
    bbtnImprimir = botonImpBase(contenido, *barra, u"bbtnImprimir"_s, u"Imprimir"_s);
    barra->addStretch(1);
    bbtnCerrar = botonImpBase(contenido, *barra, u"bbtnCerrar"_s, u"Cerrar"_s);
    columna->addLayout(barra);

    auto* datos = new QWidget(contenido);
    datos->setObjectName(u"pnDatos"_s);
    auto* rejilla = new QGridLayout(datos);
    auto* lbPlantilla = new QLabel(u"Plantilla"_s, datos);
    lbPlantilla->setObjectName(u"lbPlantilla"_s);
    icbPlantilla = new widgets::ImageComboBox(datos);
    icbPlantilla->setObjectName(u"icbPlantilla"_s);
    lbPlantilla->setBuddy(icbPlantilla);
    auto* lbFichero = new QLabel(u"Fichero"_s, datos);
    lbFichero->setObjectName(u"lbFichero"_s);
    beFichero = new widgets::ButtonEdit(datos);
    beFichero->setObjectName(u"beFichero"_s);
    beFichero->addButton(QIcon());
    lbFichero->setBuddy(beFichero);
    chbConversion = new QCheckBox(u"Conversión de UTF8 a ANSI"_s, datos);
    chbConversion->setObjectName(u"chbConversion"_s);
    rejilla->addWidget(lbPlantilla, 0, 0);
    rejilla->addWidget(icbPlantilla, 0, 1);
    rejilla->addWidget(lbFichero, 1, 0);
    rejilla->addWidget(beFichero, 1, 1);
    rejilla->addWidget(chbConversion, 2, 1);
    rejilla->setColumnStretch(1, 1);
    columna->addWidget(datos);

    lbTituloNoImp = new QLabel(u"Listado de errores del proceso de importación"_s, contenido);
    lbTituloNoImp->setObjectName(u"pbTituloNoImp"_s);
    columna->addWidget(lbTituloNoImp);
    grNoImp = new widgets::Grid(contenido);
    grNoImp->setObjectName(u"grNoImp"_s);
    grdNoImp = new widgets::GridTableView(grNoImp);
    grdNoImp->setObjectName(u"grdNoImp"_s);
    grdNoImp->setTable(&tbNoImp);
    grdNoImpI_COD_ERROR = grdNoImp->addColumn(u"grdNoImpI_COD_ERROR"_s, u"I_COD_ERROR"_s, u"Cód. Error"_s);
    grdNoImpI_COD_ERROR->setVisible(false);
    grdNoImpERROR = grdNoImp->addColumn(u"grdNoImpERROR"_s, u"ERROR"_s, u"Error"_s);
    grdNoImpI_ID = grdNoImp->addColumn(u"grdNoImpI_ID"_s, u"I_ID"_s, u"Id."_s);
    grdNoImpI_ID->setVisible(false);
    for (widgets::GridColumn* c : {grdNoImpI_COD_ERROR, grdNoImpERROR, grdNoImpI_ID})
        c->setEditable(false);
    grNoImp->addLevel(grdNoImp, u"grNoImpLevel1"_s);
    // The stretch of 1 gives the grid the height left over when the window grows.
    columna->addWidget(grNoImp, 1);
    setContenido(contenido);
    resize(760, 480);
}

void TfImpBase::registraComandos()
{
    m_comandos->registra(bbtnImportar, [this] { bbtnImportarClick(); });
    m_comandos->registra(bbtnBorrar, [this] { bbtnBorrarClick(); });
    m_comandos->registra(bbtnBorrarTodos, [this] { bbtnBorrarTodosClick(); });
    m_comandos->registra(bbtnCompletar, [this] { Completar(); });
    m_comandos->registra(bbtnImprimir, [this] { bbtnImprimirClick(); });
    m_comandos->registra(bbtnCerrar, [this] { close(); });
    // The grid's actions come back as a button name and are pressed through m_comandos, so a
    // double click on a refused row runs the same command as the Completar button.
    auto* rejillas = new RejillasFormulario({[this](const QString& boton) { m_comandos->pulsa(boton); }}, this);
    rejillas->AnadeFamilia({grdNoImp, u"bbtnCompletar"_s, QString(), QString()});
    // Without a template the button does nothing. The dialog opens in the folder of the file
    // already named, and cancelling it returns an empty name, which leaves the text as it was.
    connect(beFichero, &widgets::ButtonEdit::buttonClicked, this, [this] {
        if (PlantillaElegida() == 0)
            return;
        const QString fichero = QFileDialog::getOpenFileName(this, QString(), QFileInfo(beFichero->text()).absolutePath(),
                                                             u"Archivos CSV (*.csv);;Todos los archivos (*.*)"_s);
        if (!fichero.isEmpty())
            beFichero->setText(QDir::toNativeSeparators(fichero));
    });
    // A file can be named only once a template is chosen. CargaPlantillas blocks this signal while
    // it fills the list and so sets the same state itself at its end.
    connect(icbPlantilla, &widgets::ImageComboBox::changed, this, [this] { beFichero->setEnabled(PlantillaElegida() != 0); });
}

void TfImpBase::setPlant(const ElementoMenu& menu)
{
    m_nomMenuPlant = menu.nombre;
    m_captionMenuPlant = menu.caption;
}

void TfImpBase::setPlantAge(const ElementoMenu& menu)
{
    m_nomMenuPlantAge = menu.nombre;
    m_captionMenuPlantAge = menu.caption;
}

void TfImpBase::FormCreate()
{
    TfFormBase::FormCreate();
    // Opened here so that the grid has a live, empty table from the start; a descendant that adds
    // key columns later gets it reopened by AnadeColumnaNoImp.
    tbNoImp.open();
}

void TfImpBase::FormShow()
{
    TfFormBase::FormShow();
    // Showing the window turns the progress window back on, so a false set through
    // setShowBarraProc before the show does not last.
    m_showBarraProc = true;
    CargaPlantillas();
}

void TfImpBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(icbPlantilla, AyudaNavegacionImpBase);
    setAyudaTeclado(beFichero, AyudaNavegacionImpBase);
    setAyudaTeclado(chbConversion, u"[Espacio] Marcar/Desmarcar, "_s + AyudaNavegacionImpBase);
    setAyudaTeclado(grdNoImp, u"[Esc] Cerrar"_s);
}

void TfImpBase::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Writing needs a profile whose right is LE. Printing and closing are left out of the list
    // below, so a reader of the grid keeps them.
    const bool escritura = TienePerfil() && DerechoPerfil() == u"LE";
    for (QPushButton* b : {bbtnImportar, bbtnBorrar, bbtnBorrarTodos, bbtnCompletar})
        b->setEnabled(escritura);
}

QString TfImpBase::TituloModelo() const
{
    return Rasgos(m_modeloImp).titulo.toString();
}

// Chooses the template table, opens it for the session, lists the import templates of the model
// and selects one. It has to run again after the model, the option or the menu names change,
// because all of them are read here.
void TfImpBase::CargaPlantillas()
{
    m_plantAge = false;
    const bool modeloConAgencia = m_modeloImp == TModeloImp::moiRecogidas || m_modeloImp == TModeloImp::moiImpExtCli;
    // The branch-office templates are a fallback: they are used when the ordinary entry is not
    // granted, the model is one of the two above and the branch-office entry is granted.
    if (!perfilDaPlantillas(m_nomMenuPlant) && modeloConAgencia && perfilDaPlantillas(m_nomMenuPlantAge))
        m_plantAge = true;
    const TablasPlantillaImp tablas = tablasPlantillaImp(m_plantAge);
    MemTable& plantillas = *tablas.plantillas;
    abreTablaPlantillas(plantillas, parametrosSesionPlantillas());

    const int modelo = Rasgos(m_modeloImp).modelo;
    QList<widgets::ImageComboBox::Item> items;
    for (int i = 0; i < plantillas.recordCount(); ++i) {
        const auto valor = [&](const QString& campo) { return plantillas.valueAt(i, plantillas.fieldIndex(campo)); };
        const int m = valor(u"I_MODELO"_s).toInt();
        // A template counts when its model number matches; moiEnvios also takes templates numbered
        // 25.
        const bool delModelo = m == modelo || (m_modeloImp == TModeloImp::moiEnvios && m == 25);
        if (valor(u"V_TIPO"_s).toString() == u"I" && delModelo)
            items.append({valor(u"I_ID"_s), valor(u"V_DES"_s).toString()});
    }
    // Keeps the list's changed signal quiet while items and value are set in several steps; the
    // last line of the method then enables or disables the file box once.
    QSignalBlocker bloqueo(icbPlantilla);
    icbPlantilla->setItems(items);
    icbPlantilla->setEnabled(true);
    if (!items.isEmpty()) {
        // The first template is the choice unless the option has a default that is in the list.
        // With ids 7 and 9 listed, a default of 9 selects 9, while a default of 12 leaves 7
        // selected and the list enabled.
        icbPlantilla->setValue(items.first().value);
        MemTable& defecto = fcdmMantenimientos->tbPlantImpExpDef;
        abreTablaPlantillas(defecto, {{u"V_AP"_s, plantillas.param(u"V_AP"_s).value_or(core::Variant())}});
        const int id = defecto.lookup(u"V_OPCION"_s, {m_nomOpcion}, u"I_ID_PLANT"_s).toInt();
        const bool enLista = std::any_of(items.cbegin(), items.cend(), [id](const auto& it) { return it.value.toInt() == id; });
        if (id > 0 && enLista) {
            icbPlantilla->setValue(id);
            // B_ASIG decides whether the user may leave the default: when it is false the list is
            // locked on that template.
            icbPlantilla->setEnabled(defecto.lookup(u"V_OPCION"_s, {m_nomOpcion}, u"B_ASIG"_s).toBool());
        }
    }
    beFichero->setEnabled(PlantillaElegida() != 0);
}

int TfImpBase::PlantillaElegida() const
{
    const core::Variant v = icbPlantilla->value();
    return v.isEmpty() ? 0 : v.toInt();
}

ResultadoImportacion TfImpBase::bbtnImportarClick()
{
    // Closes the progress window on every way out, including an exception that GrabaImportacion
    // lets through. It also runs when importa returns before opening one.
    const auto cierra = qScopeGuard([this] {
        if (m_showBarraProc)
            CierraProcesando();
    });
    return importa();
}

// Does the import in order: find the template, fetch its field rows, gather the formats, build
// tbTabla and the map, read the file, list the refusals, save. Each early return gives the result
// that names the step where it stopped.
ResultadoImportacion TfImpBase::importa()
{
    const int id = PlantillaElegida();
    const QString nombre = beFichero->text().trimmed();
    // isFile also turns down a folder, so a path to one ends here like a missing file.
    if (id == 0 || nombre.isEmpty() || !QFileInfo(nombre).isFile())
        return ResultadoImportacion::NoEjecutado;
    const TablasPlantillaImp tablas = tablasPlantillaImp(m_plantAge);
    MemTable& plantillas = *tablas.plantillas;
    const std::optional<int> filaPlantilla = plantillas.find(u"I_ID"_s, {id});
    if (!filaPlantilla)
        return ResultadoImportacion::NoEjecutado;
    // Makes the template the current record, which the plantillas.value calls below read from.
    plantillas.setRecNo(*filaPlantilla);

    // The template's field rows.
    QList<std::pair<QString, core::Variant>> parametros = parametrosSesionPlantillas();
    // The scope is taken from the parameters the template table was opened with, so the field rows
    // belong to the same scope as the listed templates even if the session has changed since.
    for (auto& [n, v] : parametros)
        if (const std::optional<core::Variant> p = plantillas.param(n))
            v = *p;
    // The template id is one more parameter, so choosing another template fetches its field rows,
    // while repeating an import with the same one reuses the rows already open.
    parametros.append({u"I_ID_PLANT"_s, id});
    MemTable& campos = *tablas.campos;
    abreTablaPlantillas(campos, parametros);

    const QString formato = plantillas.value(u"V_FORMATO"_s).toString();
    const LectorPlantilla* lector = LectorDeFormato(formato);
    FormatosPlantilla formatos;
    formatos.verdadero = plantillas.value(u"V_BOOL_TRUE"_s).toString();
    formatos.falso = plantillas.value(u"V_BOOL_FALSE"_s).toString();
    formatos.sepFecha = primerCaracterPlantilla(plantillas, u"V_FEC_SEP"_s);
    formatos.sepHora = primerCaracterPlantilla(plantillas, u"V_HORA_SEP"_s);
    formatos.sepDecimal = primerCaracterPlantilla(plantillas, u"V_DEC_SEP"_s);
    formatos.sepMiles = primerCaracterPlantilla(plantillas, u"V_MIL_SEP"_s);
    formatos.formatoFecha = plantillas.value(u"V_FEC_HORA_FORMATO"_s).toString();
    // The number of lines to skip has one column per format; for another format saltaFilas keeps
    // its initial value.
    if (formato == u"XLS")
        formatos.saltaFilas = plantillas.value(u"I_SALTA_FILAS_XLS"_s).toInt();
    else if (formato == u"TXT")
        formatos.saltaFilas = plantillas.value(u"I_SALTA_FILAS_TXT"_s).toInt();
    else if (formato == u"CSV")
        formatos.saltaFilas = plantillas.value(u"I_SALTA_FILAS_CSV"_s).toInt();
    // The tab flag wins over the delimiter column, whatever that column holds.
    if (plantillas.value(u"B_USAR_TAB_DELIM_CSV"_s).toBool())
        formatos.delimitador = u'\t';
    else
        formatos.delimitador = primerCaracterPlantilla(plantillas, u"V_DELIM_CSV"_s);
    formatos.acotacion = primerCaracterPlantilla(plantillas, u"V_ACOT_CSV"_s);

    // The list of known fields depends on the login kind as well as the model, so it is rebuilt at
    // each import.
    m_campos = CamposModeloImp(m_modeloImp, SesionActiva.TipoLogin);
    const QString titulo = TituloModelo();
    // Shows the failure and returns the result in one step, so that the catch below can return its
    // value directly. It holds titulo by reference and must not outlive this call.
    const auto fallaLectura = [&titulo](const core::Exception& e) {
        MuestraMensaje(u"Error"_s,
                       titulo + u"\r"_s + u"No se puede acceder al archivo que contiene los datos de importación"_s + u"\r\r"_s + e.className()
                           + u": "_s + e.message(),
                       MB_ICONINFORMATION, MB_OK);
        return ResultadoImportacion::LecturaFallida;
    };
    if (!lector) {
        // Only the delimited reader is built: a template of another format is said, in Spanish.
        const QString motivo =
            u"El formato \"%1\" de la plantilla no se puede importar todavía; solo se importan plantillas en formato CSV"_s.arg(formato);
        MuestraMensaje(u"Error"_s, titulo + u"\r"_s + motivo, MB_ICONINFORMATION, MB_OK);
        return ResultadoImportacion::LecturaFallida;
    }
    if (m_showBarraProc)
        MuestraProcesando(titulo, campos.recordCount(), u"Preparando tablas"_s, false, 0, QString(), false);

    // tbTabla and the reader's map: one field per template field the model knows.
    tbTabla.close();
    QList<Field> definicion;
    QList<MapaCampo> mapa;
    QHash<QString, ReglasCampo> reglas;
    QHash<QString, TCampoModelo> delModelo;
    // The template's field rows in their order in the template.
    QList<std::pair<int, int>> orden;
    // Pairs the order with the record number, which counts from 1 while valueAt counts from 0.
    // Orders 20, 10, 10 in records 1, 2, 3 are visited as 2, 3, 1: the stable sort keeps equal
    // orders in table order.
    for (int i = 0; i < campos.recordCount(); ++i)
        orden.append({campos.valueAt(i, campos.fieldIndex(u"I_ORDEN"_s)).toInt(), i + 1});
    std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& fila : orden) {
        campos.setRecNo(fila.second);
        const QString campo = campos.value(u"V_CAMPO"_s).toString();
        const auto m = std::find_if(m_campos.cbegin(), m_campos.cend(), [&](const TCampoModelo& c) { return c.Campo == campo; });
        // Skips a field the model does not know and a second row for a field already taken, so the
        // row with the lower I_ORDEN wins. A duplicate would otherwise define the same column
        // twice in tbTabla.
        if (m != m_campos.cend() && !delModelo.contains(campo)) {
            // The length is passed for text fields (S); other types get 0.
            Field f(campo, tipoCampoModeloImp(m->Tipo), m->Tipo == u'S' ? m->Tamanno : 0);
            // An empty source means the template maps no column to the field. It still becomes a
            // column of tbTabla, labelled as not mapped, but stays out of mapa and so gets no
            // value from the file.
            const QString fuente = lector->Fuente(campos);
            if (fuente.isEmpty())
                f.setDisplayLabel(u"no mapeado"_s);
            else
                mapa.append({campo, fuente});
            definicion.append(f);
            delModelo.insert(campo, *m);
            // A field table without the B_ELIM_CEROS column counts as not asking for it, hence the
            // hasField test before the value is read.
            reglas.insert(campo, {campos.value(u"B_TRIM"_s).toBool(),
                                  campos.hasField(u"B_ELIM_CEROS"_s) && campos.value(u"B_ELIM_CEROS"_s).toBool(),
                                  campos.value(u"V_PAD"_s).toString(), campos.value(u"V_RELLENO"_s).toString()});
        }
        if (m_showBarraProc)
            AvanzaProgreso1(1, u"Preparando tablas"_s);
    }
    tbTabla.setFields(definicion);
    tbTabla.open();
    // Tested after tbTabla is open, so a template without mapped fields leaves an open, empty
    // table instead of the rows of the previous import.
    if (mapa.isEmpty()) {
        MuestraMensaje(u"Error"_s, titulo + u"\r"_s + u"Debe definir al menos un campo en la plantilla de importación"_s, MB_ICONINFORMATION,
                       MB_OK);
        return ResultadoImportacion::PlantillaSinCampos;
    }
    if (m_showBarraProc)
        MuestraProcesando(titulo, 0, u"Leyendo fichero (este proceso puede ser lento)"_s, false, 0, QString(), false);

    // What a mapped field's values need, found once a field.
    struct Destino {
        TCampoModelo modelo;
        ReglasCampo reglas;
        int campo = -1;
    };
    // Looks up model, rules and column index once per mapped field, so that the row callback needs
    // a single hash lookup per value.
    QHash<QString, Destino> destinos;
    for (const MapaCampo& m : std::as_const(mapa))
        destinos.insert(m.campo, {delModelo.value(m.campo), reglas.value(m.campo), tbTabla.fieldIndex(m.campo)});
    if (!m_acumulaRechazos)
        m_rechazos.clear();
    // A row is appended only once each of its values is sound; the first unsound one refuses it.
    QList<std::pair<int, core::Variant>> valores;
    // Keys come from a counter that is not reset between imports. A key is therefore not reused
    // while old grid rows may still hold it, and the map's key order is the order of refusal.
    const auto rechaza = [this](const RechazoLectura& r) { m_rechazos.insert(++m_ultimoRechazo, r); };
    // Marks where this file's refusals begin. If 3 were kept from earlier files and this one adds
    // 2 before its reading fails, erasing from the end down to 3 removes just those 2, since the
    // newest keys are the highest.
    const int previos = int(m_rechazos.size());
    try {
        // Computed inside the try, so a file that cannot be read for its key is reported just like
        // one that fails while its rows are read.
        m_clave = ClaveFicheroImportacion(nombre);
        lector->Lee(nombre, chbConversion->isChecked(), formatos, mapa,
                    {[&](const LectorPlantilla::Fila& fila, qsizetype linea) {
                         // The list is shared by all rows, and a refused row leaves its values
                         // behind, so it is emptied before the next one.
                         valores.clear();
                         for (qsizetype i = 0; i < fila.size(); ++i) {
                             const auto d = destinos.constFind(fila[i].first);
                             if (d == destinos.cend())
                                 continue;
                             ValorImportado v = ValorColumna(fila[i].second, d->modelo, formatos, d->reglas);
                             if (!v.motivo.isEmpty()) {
                                 // The column number comes from mapa at the same position, which
                                 // relies on the reader handing over a row's values in the order
                                 // of mapa. The return drops the whole row: with bad values in
                                 // columns 3 and 5, one refusal is listed, for column 3.
                                 rechaza({linea, mapa[i].fuente.toInt(), v.motivo});
                                 return;
                             }
                             // An empty value is left unset. A row whose values are all empty and
                             // sound is still appended.
                             if (!v.valor.isEmpty())
                                 valores.append({d->campo, std::move(v.valor)});
                         }
                         tbTabla.append();
                         for (const auto& [campo, valor] : std::as_const(valores))
                             tbTabla.setValue(campo, valor);
                         tbTabla.post();
                     },
                     rechaza});
    } catch (const core::Exception& e) {
        // Nothing of a file whose reading could not go on is kept or sent.
        while (m_rechazos.size() > previos)
            m_rechazos.erase(std::prev(m_rechazos.end()));
        // Closing and opening drops the rows read before the failure but keeps the field
        // definitions, so the table is usable and empty.
        tbTabla.close();
        tbTabla.open();
        return fallaLectura(e);
    }
    // Listed before saving, so the user finds them even if GrabaImportacion throws.
    muestraRechazos();
    // Stops only when this file added refusals and no row was left. Of 10 rows with 9 refused, the
    // remaining one is still saved, and a file with no rows and no refusals also goes on to
    // GrabaImportacion.
    if (tbTabla.isEmpty() && m_rechazos.size() > previos)
        return ResultadoImportacion::FilasRechazadas;
    GrabaImportacion();
    return ResultadoImportacion::Importado;
}

QByteArray TfImpBase::FlujoTabla() const
{
    return FlujoImportacion(tbTabla, m_clave);
}

QString TfImpBase::TextoRechazo(const RechazoLectura& r)
{
    return u"Línea %1, columna %2: %3"_s.arg(r.linea).arg(r.columna).arg(r.motivo);
}

void TfImpBase::GrabaImportacion() {}
void TfImpBase::BorraRegistroNoImp() {}
void TfImpBase::AplicaBorradoNoImp() {}
void TfImpBase::Completar() {}

widgets::GridColumn* TfImpBase::AnadeColumnaNoImp(const QString& nombre, const QString& campo, const QString& caption,
                                                  const dataset::Field& definicion)
{
    QList<Field> campos = tbNoImp.declaredFields();
    // Inserting at m_columnasClave keeps the key fields first and in the order added: A and then B
    // give A, B, I_COD_ERROR and so on. The base fields move along by one each time, which is why
    // code here finds them by name.
    campos.insert(m_columnasClave, definicion);
    // The fields are replaced while the table is closed, and it is reopened only if it was open.
    // Closing and reopening is also how importa drops rows, so add the columns before the grid
    // holds any.
    const bool abierta = tbNoImp.isActive();
    tbNoImp.close();
    tbNoImp.setFields(campos);
    if (abierta)
        tbNoImp.open();
    grdNoImp->setTable(&tbNoImp);
    widgets::GridColumn* columna = grdNoImp->addColumn(nombre, campo, caption);
    columna->setEditable(false);
    columna->setVisualIndex(m_columnasClave);
    ++m_columnasClave;
    return columna;
}

void TfImpBase::VaciaNoImp()
{
    // m_rechazos is untouched, so the next call can put the reading's refusals back into the
    // emptied table.
    AbreTablaVacia(tbNoImp);
    muestraRechazos();
}

void TfImpBase::muestraRechazos()
{
    if (!tbNoImp.isActive())
        AbreTablaVacia(tbNoImp);
    const int columna = tbNoImp.fieldIndex(u"I_RECHAZO"_s);
    // Goes backwards so that a deletion does not shift the rows still to be visited. Rows with an
    // empty I_RECHAZO belong to the descendant and stay.
    for (int i = tbNoImp.recordCount() - 1; i >= 0; --i) {
        if (!tbNoImp.valueAt(i, columna).isEmpty()) {
            tbNoImp.setRecNo(i + 1);
            tbNoImp.deleteRecord();
        }
    }
    for (auto it = m_rechazos.cbegin(); it != m_rechazos.cend(); ++it)
        AnadeFilaNoImp({{u"ERROR"_s, TextoRechazo(*it).left(250)}, {u"I_RECHAZO"_s, it.key()}});
}

// Fields not named stay unset. A descendant should leave I_RECHAZO out, because a row holding it
// is treated as a refusal of the reading and is removed by the next muestraRechazos.
void TfImpBase::AnadeFilaNoImp(const QList<std::pair<QString, core::Variant>>& valores)
{
    tbNoImp.append();
    for (const auto& [campo, valor] : valores)
        tbNoImp.setValue(campo, valor);
    tbNoImp.post();
}

// Brings the grid's focus into the range of rows: with 5 rows, -1 gives 0 and 5 gives 4. The table
// must not be empty, as the callers check first.
int TfImpBase::filaEnfocada() const
{
    const int n = tbNoImp.recordCount();
    const int fila = grdNoImp->focusedRow();
    if (fila < 0)
        return 0;
    return fila >= n ? n - 1 : fila;
}

void TfImpBase::quitaFilaEnfocada()
{
    // Focusing a row makes it the table's current record, which the value read below depends on. A
    // refusal must also leave m_rechazos, or the next muestraRechazos would list it again.
    grdNoImp->setFocusedRow(filaEnfocada());
    // A refusal of the reading lives here alone.
    if (const core::Variant rechazo = tbNoImp.value(u"I_RECHAZO"_s); !rechazo.isEmpty())
        m_rechazos.remove(rechazo.toInt());
    else
        BorraRegistroNoImp();
    // Focused again because BorraRegistroNoImp may have moved the current record. That method must
    // leave the grid's row alone: it is deleted here, and a second deletion would take a
    // neighbour.
    grdNoImp->setFocusedRow(filaEnfocada());
    tbNoImp.deleteRecord();
}

void TfImpBase::bbtnBorrarClick()
{
    if (tbNoImp.isEmpty())
        return;
    if (MuestraMensaje(u"Confirmación"_s, u"¿Desea eliminar el registro activo?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    quitaFilaEnfocada();
    AplicaBorradoNoImp();
}

void TfImpBase::bbtnBorrarTodosClick()
{
    if (tbNoImp.isEmpty())
        return;
    if (MuestraMensaje(u"Confirmación"_s, u"¿Desea eliminar todos los registros?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // Guards run in reverse order, so the grid resumes updating before the progress window closes,
    // also when a deletion throws. This window opens whatever m_showBarraProc says.
    const auto cierra = qScopeGuard([] { CierraProcesando(); });
    MuestraProcesando(u"Eliminando registros..."_s, tbNoImp.recordCount(), QString(), false, 0, QString(), false);
    grdNoImp->beginUpdate();
    const auto reanuda = qScopeGuard([this] { grdNoImp->endUpdate(); });
    while (!tbNoImp.isEmpty()) {
        quitaFilaEnfocada();
        AvanzaProgreso1(1, QString());
    }
    // Runs once for the whole batch, so a descendant can collect the rows in BorraRegistroNoImp
    // and apply them together.
    AplicaBorradoNoImp();
}

QString TfImpBase::FicheroRegNoImp()
{
    const QDir carpeta(DirectorioAplicacion());
    QString fichero = carpeta.filePath(u"RegNoImp.txt"_s);
    // Picks a name without creating the file. If RegNoImp.txt and RegNoImp0.txt exist, the result
    // is RegNoImp1.txt.
    for (int n = 0; QFileInfo::exists(fichero); ++n)
        fichero = carpeta.filePath(u"RegNoImp%1.txt"_s.arg(n));
    return fichero;
}

QString TfImpBase::TextoRegNoImp() const
{
    // The folder and the file in it are removed when this goes out of scope. It is declared before
    // the QFile, so the file is closed first.
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        throw core::IoError(u"Cannot make a temporary folder"_s);
    const QString fichero = carpeta.filePath(u"RegNoImp.txt"_s);
    widgets::SheetWriter::writeText(widgets::ExportSheet::fromGridView(*grdNoImp, true), fichero);
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw core::IoError(u"Cannot read %1"_s.arg(fichero));
    return QString::fromUtf8(f.readAll());
}

void TfImpBase::bbtnImprimirClick()
{
    QPrinter impresora;
    impresora.setDocName(u"RegNoImp"_s);
    // Cancelling the choice of printer returns before any file is written.
    if (!reporting::choosePrintTarget(impresora, impresora.docName(), this, true))
        return;
    // The grid's text export goes through its temporary file, removed once read.
    const QString fichero = FicheroRegNoImp();
    widgets::SheetWriter::writeText(widgets::ExportSheet::fromGridView(*grdNoImp, true), fichero);
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw core::IoError(u"No se puede leer el fichero %1"_s.arg(fichero));
    const QString texto = QString::fromUtf8(f.readAll());
    // Closed before the removal, since Windows does not delete a file that is open this way.
    f.close();
    QFile::remove(fichero);
    QTextDocument documento;
    // A fixed-pitch font gives all characters the same width, so text laid out in columns keeps
    // its alignment on paper.
    documento.setDefaultFont(QFont(u"Courier New"_s));
    documento.setPlainText(texto);
    documento.print(&impresora);
    reporting::checkPrintSubmission(impresora);
}

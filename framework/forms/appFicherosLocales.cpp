/*
 * Keeps the program's local files and the login's stored settings in step with the shared
 * SesionActiva. Ini files are read through LeeIniLocal, which gets a callback that opens the file
 * and applies it, and are written by filling a core::IniFile and saving it. CargaConfUsuario works
 * on a fetched table instead: it matches the rows to a list of models, saves or drops the changes,
 * and then turns four of the values into settings. The session lock takes its name from the
 * login's codes, so SesionActiva must hold them before CompruebaSesionUnica is called.
 */
#include "framework/forms/appFicherosLocales.h"

#include "data/TableOperations.h"
#include "base/FicherosLocales.h"
#include "base/ModelosVar.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/core/Translator.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/os/SessionLock.h"
#include "platform/widgets/BarManager.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QString loginIni()
{
    return DirectorioAplicacion() + u"ini/login.ini"_s;
}

// Empty text counts as model 0, while other text that is not a whole number throws: "12" gives 12,
// "" gives 0 and "12a" is an error.
int modelNumber(const core::IniFile& ini, const QString& key)
{
    const QString text = ini.readString(u"Impresion"_s, key);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw core::ConversionError(u"'%1' no es un valor entero válido"_s.arg(text));
    return value;
}

// Takes the words True and False in upper or lower case, otherwise a whole number where anything
// but zero is true: " false " gives false and "2" gives true. Empty text is neither, so it throws.
bool textToBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(u"True"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False"_s, Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw core::ConversionError(u"'%1' no es un valor booleano válido"_s.arg(text));
    return n != 0;
}

// "$00BCEAFF" (hexadecimal, as colours are stored) or a decimal number.
int textToColor(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The hexadecimal form is read as unsigned so that a value with the top bit set still
    // converts: "$FFFFFFFF" becomes -1, which a signed read would reject. "$00BCEAFF" becomes
    // 12380927.
    const int value = t.startsWith(u'$') ? int(t.mid(1).toUInt(&ok, 16)) : t.toInt(&ok);
    if (!ok)
        throw core::ConversionError(u"'%1' no es un valor de color válido"_s.arg(text));
    return value;
}


constexpr core::ResString rsSesionUnica1{
    "No se permite acceder a varias sesiones de la aplicación con un mismo usuario desde una misma carpeta."};
constexpr core::ResString rsSesionUnica2{
    "Este software utiliza tablas locales que no pueden ser accedidas de forma simultánea por varias aplicaciones."};
constexpr core::ResString rsSesionUnica3{
    "Si desea ejecutar varias sesiones, copie la carpeta de su aplicación y ejecútela desde esta otra ubicación."};

// Holds the one lock of the process: empty until CompruebaSesionUnica creates it, and again after
// LiberaSesionUnica. Being static, it outlives the call that took the lock.
std::unique_ptr<os::SessionLock>& sessionLock()
{
    static std::unique_ptr<os::SessionLock> lock;
    return lock;
}

} // namespace

void LeeConfiguracionLocal()
{
    const QString fichero = FicheroConfiguracionLocal();
    const auto lee = [&fichero] {
        const core::IniFile ini(fichero);
        // Read whole before anything is applied, so that a file set aside leaves the defaults.
        const int modelo = modelNumber(ini, u"Etiqueta"_s);
        const int modeloRec = modelNumber(ini, u"EtiquetaRec"_s);
        const int modeloInt = modelNumber(ini, u"EtiquetaInt"_s);
        SesionActiva.ImpresoraEtiquetas = ini.readString(u"Impresion"_s, u"Impresora"_s);
        SesionActiva.ModeloEtiqueta = modelo;
        SesionActiva.ModeloEtiquetaRec = modeloRec;
        SesionActiva.ModeloEtiquetaInt = modeloInt;
        SesionActiva.FicheroSonidoOk = ini.readString(u"Sonido"_s, u"SonidoOk"_s);
        SesionActiva.FicheroSonidoError = ini.readString(u"Sonido"_s, u"SonidoError"_s);
    };
    // Without the file just the sounds get their defaults; the printer and the label models keep
    // the values they already have in SesionActiva.
    if (!QFileInfo::exists(fichero)) {
        applyDefaultSoundFiles(DirectorioAplicacion());
        return;
    }
    if (LeeIniLocal(fichero, lee))
        return;
    // Reached when LeeIniLocal answers false. Values left by an earlier read are cleared here, so
    // the printer and models do not outlast a file that could not be used.
    SesionActiva.ImpresoraEtiquetas.clear();
    SesionActiva.ModeloEtiqueta = 0;
    SesionActiva.ModeloEtiquetaRec = 0;
    SesionActiva.ModeloEtiquetaInt = 0;
    applyDefaultSoundFiles(DirectorioAplicacion());
}

void LeeLoginIni()
{
    if (!QFileInfo::exists(loginIni()))
        return;
    LeeIniLocal(loginIni(), [] {
        const core::IniFile ini(loginIni());
        SesionActiva.UltAgenciaLogin = ini.readString(u"Login"_s, u"Agencia"_s);
        SesionActiva.UltUsuarioLogin = ini.readString(u"Login"_s, u"Usuario"_s);
        SesionActiva.UltClienteLogin = ini.readString(u"Login"_s, u"Cliente"_s);
    });
}

namespace {

void writeLoginIni(const QString& agencia, const QString& usuario, const QString& cliente)
{
    QDir().mkpath(DirectorioAplicacion() + u"ini"_s);
    // Starts from the existing file, so that entries other than the three login keys are still
    // there when it is saved over itself.
    core::IniFile ini(loginIni());
    ini.writeString(u"Login"_s, u"Agencia"_s, agencia);
    ini.writeString(u"Login"_s, u"Usuario"_s, usuario);
    ini.writeString(u"Login"_s, u"Cliente"_s, cliente);
    ini.saveAs(loginIni());
}

} // namespace

void GuardaLoginIni()
{
    writeLoginIni(SesionActiva.UltAgenciaLogin, SesionActiva.UltUsuarioLogin, SesionActiva.UltClienteLogin);
}

// SesionActiva is not touched, so a later GuardaLoginIni writes the remembered codes back.
void BorraLoginIni()
{
    writeLoginIni({}, {}, {});
}

void GuardaBarras(const widgets::BarManager& barras, const QString& nombre, const QString& extension)
{
    // Starts from an empty ini instead of the saved one, so bars that no longer exist leave no old
    // entries in the file.
    core::IniFile ini;
    barras.saveLayout(ini);
    ini.saveAs(DirectorioUsuario(u"ini"_s) + nombre + extension);
}

bool CargaBarras(widgets::BarManager& barras, const QString& nombre, const QString& extension)
{
    // Without creating the folder: a missing one only answers false.
    const QString file = userFolderPath(u"ini"_s) + nombre + extension;
    if (!QFileInfo::exists(file))
        return false;
    return LeeIniLocal(file, [&] { barras.restoreLayout(core::IniFile(file)); });
}

void CargaConfUsuario(dataset::MemTable& tabla)
{
    const TArrayModeloVar& modelos = SesionActiva.TipoLogin == LoginKind::Branch ? ModelosConfUsuarioAge : ModelosConfUsuarioCli;

    tabla.close();
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        tabla.setParam(u"V_COD_USU"_s, SesionActiva.CodUsuario);
    } else {
        tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        tabla.setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
        if (SesionActiva.TipoLogin == LoginKind::Department)
            tabla.setParam(u"V_COD_CLI_DEP"_s, SesionActiva.CodDepartamento);
    }
    // A parameter that is unset or empty is sent as a single space. For a branch user, on a table
    // with no other parameters set, that applies to V_COD_AGE, V_COD_CLI and V_COD_CLI_DEP.
    for (const QString& name : {u"V_COD_AGE"_s, u"V_COD_USU"_s, u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s}) {
        const auto value = tabla.param(name);
        if (!value || value->toString().isEmpty())
            tabla.setParam(name, u" "_s);
    }
    tabla.open();

    // The descriptions are calculated columns of the data module's table, which only its own
    // calculation may write.
    auto describe = [&tabla](const QString& field, const QString& text) {
        if (!tabla.field(field).isCalculated())
            tabla.setValue(field, text);
    };
    // Refreshes the columns that come from the model; the current row must be in edit or append
    // state. V_VALOR is not among them, so the user's own value survives the update.
    auto fill = [&tabla, &describe](const TModeloVar& m) {
        describe(u"CV_DES"_s, m.Descripcion.text());
        tabla.setValue(u"V_GRUPO"_s, m.Grupo);
        describe(u"CV_GRUPO"_s, m.DescripcionGrupo.text());
        tabla.setValue(u"V_TIPO"_s, m.Tipo);
        tabla.setValue(u"B_REL_TABLA"_s, m.RelTabla);
        tabla.setValue(u"I_TAMANNO"_s, m.Tamanno);
    };
    {
        dataset::FrozenControls frozen(tabla);
        tabla.first();
        while (!tabla.eof()) {
            const QString name = tabla.value(u"V_NOM"_s).toString();
            const auto model = std::find_if(modelos.begin(), modelos.end(), [&](const TModeloVar& m) { return m.Nombre == name; });
            if (model == modelos.end()) {
                // There is no next() after the delete: the loop counts on the following row
                // becoming the current one, and a further step would skip it.
                tabla.deleteRecord();
                continue;
            }
            tabla.edit();
            fill(*model);
            tabla.post();
            tabla.next();
        }
        // Second pass, for models that have no row yet. With models A, B and C and rows A and X,
        // the first pass drops X and this one adds B and C with their default values.
        for (const TModeloVar& m : modelos) {
            if (tabla.find(u"V_NOM"_s, {core::Variant(m.Nombre)}))
                continue;
            tabla.append();
            tabla.setValue(u"V_NOM"_s, m.Nombre);
            tabla.setValue(u"V_VALOR"_s, m.ValorDefecto);
            fill(m);
            tabla.post();
        }
    }
    // Outside the current database the adjusted rows stay usable in memory, but their change log
    // is dropped so that no later save sends them.
    if (SesionActiva.BaseDatosActiva == u"ACTUAL"_s)
        GrabaTabla(tabla);
    else
        tabla.clearChanges();

    if (tabla.isEmpty())
        return;
    auto valueOf = [&tabla](const QString& name) -> std::optional<QString> {
        const auto row = tabla.find(u"V_NOM"_s, {core::Variant(name)});
        if (!row)
            return std::nullopt;
        // find counts rows from 1 and valueAt from 0, so row 3 is read at index 2.
        return tabla.valueAt(*row - 1, tabla.fieldIndex(u"V_VALOR"_s)).toString();
    };
    // A setting without a row keeps its present value. The settings are applied one after another,
    // so a value that does not convert throws after the earlier ones have already changed.
    if (const auto v = valueOf(u"ColorCampoFoco"_s))
        ColorFocoEdicion = textToColor(*v);
    if (const auto v = valueOf(u"CargaPrefVenAut"_s))
        SesionActiva.CargaPreferenciasAuto = textToBool(*v);
    if (const auto v = valueOf(u"ConexionChat"_s))
        SesionActiva.ConexionChatInicio = textToBool(*v);
    if (const auto v = valueOf(u"PlantGrabEnvDef"_s))
        SesionActiva.PlantillaEnvioDefecto = *v;
}

// Sessions with equal names exclude each other, so the name joins the working folder with the
// login's codes. Branch user U1 in "C:/App/" gives "C:-App-USU:U1".
QString NombreSesionUnica()
{
    QString name;
    switch (SesionActiva.TipoLogin) {
    case LoginKind::Branch: name = DirectorioAplicacion() + u"USU:"_s + SesionActiva.CodUsuario; break;
    case LoginKind::Customer:
        name = DirectorioAplicacion() + u"AGE:"_s + SesionActiva.CodAgencia + u"\\CLI:"_s + SesionActiva.CodCliente;
        break;
    case LoginKind::Department:
        name = DirectorioAplicacion() + u"AGE:"_s + SesionActiva.CodAgencia + u"\\CLI:"_s + SesionActiva.CodCliente + u"\\DEP:"_s
               + SesionActiva.CodDepartamento;
        break;
    default: return {};
    }
    // The working folder's "/" plays the part of the system's "\".
    return name.replace(u'\\', u'-').replace(u'/', u'-');
}

bool CompruebaSesionUnica()
{
    auto& lock = sessionLock();
    if (!lock)
        lock = std::make_unique<os::SessionLock>();
    return lock->acquire(NombreSesionUnica()) != os::SessionLock::Result::Acquired;
}

void LiberaSesionUnica()
{
    // Destroying the lock object is what gives the name back. The next CompruebaSesionUnica
    // creates a new one, named by the codes SesionActiva holds by then.
    sessionLock().reset();
}

QString TextoSesionUnica()
{
    return rsSesionUnica1.text() + u'\n' + rsSesionUnica2.text() + u'\n' + rsSesionUnica3.text();
}

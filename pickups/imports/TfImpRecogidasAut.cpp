/*
 * Drives an unattended import of pickup files: a timer runs passes, and each pass reads the
 * settings from the sheets, hands them to PasadaImportacion and imports each file through the base
 * window's own import. GrabaImportacion saves the rows and sets m_grabado, from which the pass
 * learns whether the file may be counted as imported. The model's running state decides whether
 * the timer starts again after a pass. Refused pickups live in
 * fcdmMantenimientos->tbRecogidasNoImp; the grid is a copy of that table, tied to it by I_ID.
 */
#include "pickups/imports/TfImpRecogidasAut.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormImageLists.h"
#include "framework/forms/TfgorbAviso.h"
#include "pickups/imports/ContrasennaFTP.h"
#include "pickups/imports/GrabacionImportacionAut.h"
#include "pickups/imports/PaginaDatosFTPAut.h"
#include "pickups/imports/PaginaImportacionAut.h"
#include "pickups/imports/PaginaValoresDefectoAut.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString AyudaNavegacionAut = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// An empty code becomes a single space, so the parameters of the refused pickups' query never
// receive an empty text.
QString BlancoSiVacio(const QString& valor)
{
    return valor.isEmpty() ? u" "_s : valor;
}

} // namespace

// Both data modules are dereferenced for the model, so they must exist before this window is
// created.
TfImpRecogidasAut::TfImpRecogidasAut(QWidget* parent) : TfImpBase(parent), m_modelo(*fcdmMantenimientos, *fcdmConsultas)
{
    setObjectName(u"fImpRecogidasAut"_s);
    setWindowTitle(u"Importación automática de recogidas"_s);
    setModeloImp(TModeloImp::moiRecogidas);
    setNomOpcion(u"ImpRecogidas"_s);
    // The manual import serves the timer only.
    bbtnImportar->setVisible(false);
    bbtnCompletar->setVisible(true);
    // The refusals of every file the process reads stay listed.
    setAcumulaRechazos(true);

    // The start button leads the base's bar; the page control and the progress follow its data panel.
    auto* columna = qobject_cast<QVBoxLayout*>(bbtnImportar->parentWidget()->layout());
    auto* barra = columna ? qobject_cast<QHBoxLayout*>(columna->itemAt(0)->layout()) : nullptr;
    bbtnImportarAut = new QPushButton(bbtnImportar->parentWidget());
    bbtnImportarAut->setObjectName(u"bbtnImportarAut"_s);
    bbtnImportarAut->setText(u"Iniciar"_s);
    if (barra)
        barra->insertWidget(0, bbtnImportarAut);
    pcImpRecogidas = new QTabWidget(bbtnImportar->parentWidget());
    pcImpRecogidas->setObjectName(u"pcImpRecogidas"_s);
    m_importacion = new recogidas::PaginaImportacionAut(m_contexto, {[this] { icbPlantilla->setFocus(); }});
    m_valores = new recogidas::PaginaValoresDefectoAut(m_contexto);
    m_ftp = new recogidas::PaginaDatosFTPAut(m_contexto);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_importacion, m_valores, m_ftp})
        p->AnadeA(*pcImpRecogidas);
    lbProgreso = new QLabel(bbtnImportar->parentWidget());
    lbProgreso->setObjectName(u"lbProgreso"_s);
    pgbProgreso = new QProgressBar(bbtnImportar->parentWidget());
    pgbProgreso->setObjectName(u"pgbProgreso"_s);
    if (columna) {
        // The three go in at consecutive places below the data panel: with the panel at 1, the
        // tabs land at 2, the label at 3 and the bar at 4.
        const int datos = columna->indexOf(findChild<QWidget*>(u"pnDatos"_s));
        columna->insertWidget(datos + 1, pcImpRecogidas);
        columna->insertWidget(datos + 2, lbProgreso);
        columna->insertWidget(datos + 3, pgbProgreso);
    }
    OcultaProgreso();
    // Connected after the sheets were added, so filling the tab control does not call Muestra
    // through here.
    connect(pcImpRecogidas, &QTabWidget::currentChanged, this, [this](int i) {
        if (auto* p = qobject_cast<PaginaFormulario*>(pcImpRecogidas->widget(i)))
            p->Muestra();
    });

    for (const auto& [nombre, campo, caption] : {std::tuple{u"grdNoImpV_NOM_ORI"_s, u"V_NOM_ORI"_s, u"Remitente"_s},
                                                 std::tuple{u"grdNoImpV_DIR_ORI"_s, u"V_DIR_ORI"_s, u"Dirección remitente"_s},
                                                 std::tuple{u"grdNoImpV_POB_ORI"_s, u"V_POB_ORI"_s, u"Población remitente"_s}})
        AnadeColumnaNoImp(nombre, campo, caption, dataset::Field(campo, dataset::FieldType::String, 60));
    grdNoImpI_COD_ERROR->setVisible(true);
    grdNoImpI_ID->setVisible(true);

    tiImporta = new QTimer(this);
    tiImporta->setObjectName(u"tiImporta"_s);
    tiImporta->setInterval(IntervaloMs);
    connect(tiImporta, &QTimer::timeout, this, [this] { EjecutaComando([this] { tiImportaTimer(); }); });
    Comandos().registra(bbtnImportarAut, [this] { bbtnImportarAutClick(); });
    // Comes last because it uses the button, the tabs and the sheets created above. The timer is
    // not started: that waits for the start button.
    MuestraEstadoProceso(false);
}

TfImpRecogidasAut::~TfImpRecogidasAut() = default;

void TfImpRecogidasAut::FormCreate()
{
    TfImpBase::FormCreate();
    // A password an older settings file kept in clear goes to the password store, not back.
    const QString clara = ContrasennaFTP::RecuperaDeFichero(FicheroPreferencias());
    // The settings are the window's, restored whatever the automatic loading of preferences says.
    if (!SesionActiva.CargaPreferenciasAuto)
        miCargaPreferenciasClick();
    // The model takes over the restored values first, because the password below is stored under
    // the user and host it holds.
    m_importacion->LeeAjustes();
    m_ftp->LeeAjustes();
    if (!clara.isEmpty())
        ContrasennaFTP::Guarda(m_modelo.Ajustes().Usuario, m_modelo.Ajustes().Host, clara);
    const bool cliente = SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
    m_valores->asignaFiltroTiposServicio(recogidas::PaginaValoresDefectoAut::FiltroTiposServicio(
        cliente, fcdmConsultas ? &fcdmConsultas->tbConsVarGenTipoServCliFin : nullptr,
        fcdmMantenimientos ? &fcdmMantenimientos->tbCliTipoServ : nullptr));
}

// The refused pickups are loaded on showing, so those left from earlier imports can be completed
// or deleted without starting the process.
void TfImpRecogidasAut::FormShow()
{
    TfImpBase::FormShow();
    m_valores->PasoMostrar();
    if (fcdmMantenimientos)
        CargaRegistrosNoImp();
}

void TfImpRecogidasAut::RegistraPreferencias()
{
    TfImpBase::RegistraPreferencias();
    // The settings kept with the window; never the password.
    for (QWidget* w : std::initializer_list<QWidget*>{m_importacion->beDirectorio, m_importacion->mkedExtension, m_ftp->edHost,
                                                     m_ftp->edPuerto, m_ftp->edUsuario, m_ftp->edDirectorioFTP})
        RegistraPropiedades(w, {u"text"_s});
    for (QWidget* w : std::initializer_list<QWidget*>{m_importacion->chbBackup, m_importacion->chbDescargaFTP, chbConversion,
                                                     m_ftp->chbFTPSinCifrar})
        RegistraPropiedades(w, {u"checked"_s});
}

void TfImpRecogidasAut::CargaAyudasTeclado()
{
    TfImpBase::CargaAyudasTeclado();
    recogidas::PaginaValoresDefectoAut& v = *m_valores;
    for (QWidget* w : std::initializer_list<QWidget*>{v.meBultos, v.cePeso, v.edNomDes})
        setAyudaTeclado(w, AyudaNavegacionAut);
    setAyudaTeclado(v.cdeFecha, u"[F3] Buscar fecha, "_s + AyudaNavegacionAut);
    setAyudaTeclado(v.cdeFecha->lineEdit(), u"[F3] Buscar fecha, "_s + AyudaNavegacionAut);
    setAyudaTeclado(v.beDepartamento, u"[F3] Buscar departamento, "_s + AyudaNavegacionAut);
    setAyudaTeclado(v.beCodTipoServ, u"[F3] Buscar tipo servicio, "_s + AyudaNavegacionAut);
    setAyudaTeclado(v.mObs, u"Cerrar"_s);
}

void TfImpRecogidasAut::CompruebaPermisos()
{
    TfImpBase::CompruebaPermisos();
    // The base's verdict is read from its import button, which is hidden here but still enabled or
    // disabled by the permissions. Hence the base call must come first.
    m_permisoEscritura = bbtnImportar->isEnabled();
    ReglasBotones();
}

// Starting depends on the permission alone; deleting and completing also need a listed row. To be
// called again whenever the permission or the list changes.
void TfImpRecogidasAut::ReglasBotones()
{
    bbtnImportarAut->setEnabled(m_permisoEscritura);
    const bool filas = !tbNoImp.isEmpty();
    for (QPushButton* b : {bbtnBorrar, bbtnBorrarTodos, bbtnCompletar})
        b->setEnabled(m_permisoEscritura && filas);
}

void TfImpRecogidasAut::bbtnImportarAutClick()
{
    m_importacion->LeeAjustes();
    const QString directorio = m_modelo.Ajustes().Directorio.trimmed();
    // The folder is checked only when starting, so a running process can still be stopped after
    // its folder has disappeared.
    if (!m_modelo.EnMarcha() && (directorio.isEmpty() || !QFileInfo(directorio).isDir())) {
        MuestraMensaje(u"Error"_s, u"El directorio indicado no existe"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // The sheet of the import is brought to the front before the other two tabs are disabled.
    if (pcImpRecogidas->currentWidget() != m_importacion)
        pcImpRecogidas->setCurrentWidget(m_importacion);
    // From here on this is the state wanted, the opposite of the present one.
    const bool enMarcha = !m_modelo.EnMarcha();
    if (enMarcha) {
        // Each start allows the message box about the FTP backup once more. The first pass comes a
        // full interval after the start, not at once.
        m_avisoBackupMostrado = false;
        tiImporta->start();
    } else {
        tiImporta->stop();
    }
    MuestraEstadoProceso(enMarcha);
}

// Changes the look and the model's running state together, but leaves the timer to the callers.
void TfImpRecogidasAut::MuestraEstadoProceso(bool enMarcha)
{
    bbtnImportarAut->setToolTip(enMarcha ? u"Detener proceso"_s : u"Iniciar proceso"_s);
    bbtnImportarAut->setText(enMarcha ? u"Detener"_s : u"Iniciar"_s);
    m_imagenInicio = enMarcha ? 35 : 34;
    const QList<QPixmap>& imagenes = imlstBars();
    // An image list that is too short leaves the icon as it was: with 35 images, picture 34 is set
    // and 35 is skipped.
    if (m_imagenInicio < imagenes.size())
        bbtnImportarAut->setIcon(QIcon(imagenes[m_imagenInicio]));
    m_modelo.MuestraEstadoProceso(enMarcha);
    pcImpRecogidas->setTabEnabled(pcImpRecogidas->indexOf(m_valores), !enMarcha);
    pcImpRecogidas->setTabEnabled(pcImpRecogidas->indexOf(m_ftp), !enMarcha);
    if (QWidget* datos = findChild<QWidget*>(u"pnDatos"_s))
        for (QWidget* w : datos->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            w->setEnabled(!enMarcha);
}

void TfImpRecogidasAut::tiImportaTimer()
{
    // Stopped for the length of the pass, so no second one can begin while a message or a slow
    // download keeps this one busy. The interval counts from the end: a pass of 25 seconds is
    // followed by the next one 35 seconds after it began.
    tiImporta->stop();
    // The process goes on unless it was stopped meanwhile (the button, during a message, or an
    // FTP site that cannot be reached), however the pass ended.
    const auto sigue = qScopeGuard([this] {
        if (m_modelo.EnMarcha())
            tiImporta->start();
    });
    m_importacion->LeeAjustes();
    m_ftp->LeeAjustes();
    m_valores->LeeValores();
    if (m_modelo.Ajustes().DescargaFTP)
        m_ftp->NormalizaDirectorio();
    // A copy, so the password looked up below reaches the pass without being written into the
    // model. One typed in by the user takes precedence over the stored one.
    AjustesImportacionAut ajustes = m_modelo.Ajustes();
    if (ajustes.Contrasenna.isEmpty())
        ajustes.Contrasenna = ContrasennaFTP::Lee(ajustes.Usuario, ajustes.Host);
    const auto progreso = [this](int hechos, int total) { MuestraProgreso(u"Descargando ficheros vía FTP"_s, hechos, total); };
    // Lives outside the lambda because the notice after the pass needs it; with several pending
    // files it holds the last one's message.
    QString sinServidor;
    // Imports one file for the pass and reports its fate, which decides whether the file is
    // deleted, moved to "Error" or left. bbtnImportarClick takes no path, so the file is put in
    // beFichero first.
    const auto importa = [this, &sinServidor](const QString& ruta) {
        m_modelo.setFicheroActual(QFileInfo(ruta).fileName());
        beFichero->setText(ruta);
        // Cleared for each file, or the save of the previous file would vouch for this one.
        m_grabado = false;
        // Runs on the exception path too, so no file name or progress is left behind when the save
        // fails.
        const auto limpia = qScopeGuard([this] {
            beFichero->clear();
            OcultaProgreso();
            m_modelo.setFicheroActual(QString());
        });
        setShowBarraProc(false);
        try {
            // Both are required: the import must report success and GrabaImportacion must have got
            // past its save. Anything less sends the file to "Error".
            return bbtnImportarClick() == ResultadoImportacion::Importado && m_grabado ? PasadaImportacion::Fin::Importado
                                                                                      : PasadaImportacion::Fin::Fallido;
        } catch (const core::Exception& e) {
            // The save did not reach the server or its answer was lost: the file stays, and the
            // server knows it by its key if it stored it.
            sinServidor = QFileInfo(ruta).fileName() + u": "_s + e.message();
            return PasadaImportacion::Fin::Pendiente;
        }
    };
    const PasadaImportacion::Resultado r = m_pasada.Pasa(ajustes, importa, progreso);
    OcultaProgreso();
    // The process ends here: with the model set to stopped, the guard above does not restart the
    // timer, and the user has to press the button again. A failed remote backup, below, only
    // warns.
    if (r.Descarga.SinAcceso) {
        MuestraMensaje(u"Error"_s, u"No es posible acceder al FTP, revise los datos de acceso"_s, MB_ICONINFORMATION, MB_OK);
        MuestraEstadoProceso(false);
        return;
    }
    if (r.Descarga.SinBackup)
        AvisaBackupFTP();
    // One notice per run of failures. If passes 1 to 3 leave files pending, only pass 1 tells it;
    // when pass 4 imports a file and leaves none pending, the flag clears and a failure in pass 5
    // is told again. A pass with nothing to import changes nothing.
    if (!r.Pendientes.isEmpty()) {
        if (!m_avisoServidorMostrado)
            MuestraAviso(1, u"No se ha podido grabar en el servidor; se volverá a intentar en la próxima pasada. "_s + sinServidor);
        m_avisoServidorMostrado = true;
    } else if (!r.Importados.isEmpty()) {
        m_avisoServidorMostrado = false;
    }
}

void TfImpRecogidasAut::AvisaBackupFTP()
{
    const QString texto = u"No es posible crear el backup de los ficheros descargados del FTP, revise los permisos"_s;
    // The message box holds up the pass until it is answered, so it appears once per start; later
    // passes use the notice.
    if (!m_avisoBackupMostrado) {
        m_avisoBackupMostrado = true;
        MuestraMensaje(u"Error"_s, texto, MB_ICONINFORMATION, MB_OK);
    } else {
        MuestraAviso(1, texto);
    }
}

void TfImpRecogidasAut::GrabaImportacion()
{
    TfImpBase::GrabaImportacion();
    const QString grabando = u"Grabando datos en el servidor (este proceso puede ser lento)"_s;
    MuestraProgreso(grabando, 0, 100);
    GrabaRecogidasImp(FlujoTabla(), m_modelo.Valores());
    // Reached only if the save did not throw. The import lambda of tiImportaTimer reads it to tell
    // a saved file from a failed one.
    m_grabado = true;
    MuestraProgreso(grabando, 50, 100);
    CargaRegistrosNoImp();
    MuestraProgreso(grabando, 100, 100);
}

void TfImpRecogidasAut::CargaRegistrosNoImp()
{
    MemTable& t = fcdmMantenimientos->tbRecogidasNoImp;
    // The table is closed before its parameters change and is then refreshed with the agency,
    // customer and department of the session.
    t.close();
    t.setParam(u"V_COD_AGE_IMP"_s, BlancoSiVacio(SesionActiva.CodAgencia));
    t.setParam(u"V_COD_CLI_IMP"_s, BlancoSiVacio(SesionActiva.CodCliente));
    t.setParam(u"V_COD_CLI_DEP_IMP"_s, BlancoSiVacio(SesionActiva.CodDepartamento));
    RefrescaTabla(t);
    MuestraNoImp();
}

// Rebuilds the whole grid from the table in memory, without asking the server. An inactive table
// gives an empty list, and the buttons follow the new row count.
void TfImpRecogidasAut::MuestraNoImp()
{
    MemTable& t = fcdmMantenimientos->tbRecogidasNoImp;
    VaciaNoImp();
    grdNoImp->beginUpdate();
    for (int i = 0; t.isActive() && i < t.recordCount(); ++i) {
        const auto valor = [&](const QString& campo) { return t.valueAt(i, t.fieldIndex(campo)); };
        const int codigo = valor(u"I_COD_ERROR"_s).toInt();
        AnadeFilaNoImp({{u"I_COD_ERROR"_s, codigo},
                        {u"ERROR"_s, TextoErrorRecogida(codigo)},
                        {u"I_ID"_s, valor(u"I_ID"_s)},
                        {u"V_NOM_ORI"_s, valor(u"V_NOM_ORI"_s)},
                        {u"V_DIR_ORI"_s, valor(u"V_DIR_ORI"_s)},
                        {u"V_POB_ORI"_s, valor(u"V_POB_ORI"_s)}});
    }
    grdNoImp->endUpdate();
    ReglasBotones();
}

void TfImpRecogidasAut::BorraRegistroNoImp()
{
    MemTable& t = fcdmMantenimientos->tbRecogidasNoImp;
    if (tbNoImp.isEmpty() || !t.isActive())
        return;
    // The row is looked up by I_ID, not by its place in the grid. The deletion touches the table
    // in memory; AplicaBorradoNoImp then saves the table.
    if (const std::optional<int> fila = t.find(u"I_ID"_s, {tbNoImp.value(u"I_ID"_s)})) {
        t.setRecNo(*fila);
        t.deleteRecord();
    }
}

void TfImpRecogidasAut::AplicaBorradoNoImp()
{
    GrabaTabla(fcdmMantenimientos->tbRecogidasNoImp);
    // Deleting the last row must also disable the delete and complete buttons.
    ReglasBotones();
}

void TfImpRecogidasAut::Completar()
{
    MemTable& t = fcdmMantenimientos->tbRecogidasNoImp;
    if (tbNoImp.isEmpty() || !t.isActive())
        return;
    // Kept in a variable because it is needed again after the pickup form closes, to see whether
    // the row is still there.
    const core::Variant id = tbNoImp.value(u"I_ID"_s);
    const std::optional<int> fila = t.find(u"I_ID"_s, {id});
    if (!fila)
        return;
    // The form receives an empty code, so the table is placed on the chosen row before it opens.
    t.setRecNo(*fila);
    AbreRecogidas(QString(), moaRecRegNoImp, u"tsRecogida"_s, 0);
    // Saved in the pickup form, the row left the table: it leaves the list too.
    if (!t.isActive() || !t.find(u"I_ID"_s, {id}))
        MuestraNoImp();
}

void TfImpRecogidasAut::MuestraProgreso(const QString& texto, int valor, int maximo)
{
    // An unknown total is not shown: a range of 0 to 0 would turn the bar into a busy indicator.
    if (maximo <= 0)
        return;
    lbProgreso->setText(texto);
    // The range goes first, since QProgressBar ignores a value outside it: with the range still at
    // 100, a value of 180 out of 250 would be lost.
    pgbProgreso->setRange(0, maximo);
    pgbProgreso->setValue(valor);
    lbProgreso->setVisible(true);
    pgbProgreso->setVisible(true);
}

void TfImpRecogidasAut::OcultaProgreso()
{
    lbProgreso->clear();
    pgbProgreso->setValue(0);
    lbProgreso->setVisible(false);
    pgbProgreso->setVisible(false);
}

void TfImpRecogidasAut::closeEvent(QCloseEvent* event)
{
    tiImporta->stop();
    m_ftp->LeeAjustes();
    const AjustesImportacionAut& a = m_modelo.Ajustes();
    // The password is not among the registered preferences, so it is stored apart, under its user
    // and host. An empty field leaves the stored one as it is.
    if (!a.Contrasenna.isEmpty())
        ContrasennaFTP::Guarda(a.Usuario, a.Host, a.Contrasenna);
    EjecutaComando([this] { miGrabaPreferenciasClick(); });
    // Marks the process as stopped, so a pass that is still unwinding does not start the timer
    // again.
    m_modelo.MuestraEstadoProceso(false);
    TfImpBase::closeEvent(event);
}

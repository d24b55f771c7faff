/*
 * Holds the fixed help texts shown to the user and finds one by its number. The table is built on
 * first use and then stays unchanged for the life of the program, so lookups can hand out pointers
 * into it. The texts only inform: the limits they describe, such as the minimum refresh interval,
 * are not applied by this code and must be kept in step with whatever applies them.
 */
#include "framework/forms/AyudasIconos.h"

const QList<AyudaIcono>& AyudasIconos()
{
    // Entries run from 101 to 124 without gaps, but the lookup relies on neither order nor
    // continuity. The number identifies an entry, not its title: 101 and 115 share a title, yet
    // one asks for semicolons and the other for commas. A new entry therefore needs a number of
    // its own. Being a local static, the list is initialised once, even when the first calls come
    // from several threads.
    static const QList<AyudaIcono> table{
    {101, core::ResString{"Separación de los distintos valores"}, core::ResString{"Utilice el separador punto y coma(;) para separar los distintos valores que se insertarán en este campo."}},
    {102, core::ResString{"Cargos por incidencias en recogidas"}, core::ResString{"Debe introducir obligatoriamente un cargo. Dejar la incidencia en blanco implica que este cargo se aplicará a todas las incidencias de recogidas para este centro regional."}},
    {103, core::ResString{"¡Advertencia! - Tenga en cuenta que"}, core::ResString{"No se cambiará el estado de los envíos que tengan incidencias sin resolver o no tengan repartidor asignado."}},
    {104, core::ResString{"Información sobre el rango de pesos"}, core::ResString{"El rango de pesos puede ser nulo siempre que no se  rellene ninguna de las dos cajas de texto"}},
    {105, core::ResString{"Información para insertar decrementos"}, core::ResString{"Si quiere insertar un decremento, tan solo indique la cantidad a decrementar con su signo negativo(-) correspondiente. Ejemplo: -15."}},
    {106, core::ResString{"Prioridad entre porcentaje y cantidad"}, core::ResString{"En caso de insertar cantidad y porcentaje se tendrá en cuenta solo la cantidad."}},
    {107, core::ResString{"Fiestas globales"}, core::ResString{"Para que un día festivo sea aplicable a todas las agencias, debe dejar el campo agencia en blanco."}},
    {108, core::ResString{"Información para generar passwords"}, core::ResString{"Un password, para que sea correcto, debe tener una longitud mínima de 6 caracteres entre los que se debe incluir obligatoriamente mayúsculas, minúsculas y dígitos numéricos, al menos un caracter de cada uno de los tres tipos. Ejemplos: Reparto7, 4Velda9x"}},
    {109, core::ResString{"Información sobre vista departamentos"}, core::ResString{"Los departamentos se muestran con la siguiente estructura: Código departamento - [Código cliente al que pertenece el departamento] - Nombre del departamento."}},
    {110, core::ResString{"Refresco automático"}, core::ResString{"Debe indicar el intervalo de tiempo que ha de pasar entre un refresco automático y otro (mínimo 60 segundos). Si se deja el intervalo a cero no se aplicará el refresco automático."}},
    {111, core::ResString{"Longitud de código de barras"}, core::ResString{"Cambie este valor para establecer el tamaño del código de barras permitido para la configuración actual. Si este valor se configura a 0, se permitirán todos los tamaños."}},
    {112, core::ResString{"Patrón de descarte"}, core::ResString{"Se descartarán las fotos en las que no se encuentre ningún patrón del tamaño especificado. El patrón se refiere tanto a alto como a ancho."}},
    {113, core::ResString{"Comodín clientes"}, core::ResString{"Si deja en blanco el cliente el precio será asignado a todos los clientes de esa agencia ya que se usará como comodín."}},
    {114, core::ResString{"Información sobre cargos automáticos"}, core::ResString{"Los cargos de generación automática por SMS no son definibles por administradores de centro regional."}},
    {115, core::ResString{"Separación de los distintos valores"}, core::ResString{"Utilice el separador coma(,) para separar los distintos valores que se insertarán en este campo. Ej.: 00001,00002,00003."}},
    {116, core::ResString{"Búsqueda por código o por ref. código"}, core::ResString{"Indique el código o la referencia del código de la dirección habitual a buscar. En caso de indicar el código y la ref. código se buscará por el código."}},
    {117, core::ResString{"Campos personalizables"}, core::ResString{"Los campos \"Campo de texto libre 1, 2, 3, 4\" y \"Campo libre 5 con dos estados\" sólo pueden ser importados desde el módulo Velda Web."}},
    {118, core::ResString{"Información sobre el rango de unidades"}, core::ResString{"El rango de unidades puede ser nulo siempre que no se  rellene ninguna de las dos cajas de texto"}},
    {119, core::ResString{"Información sobre directorios FTP"}, core::ResString{"Para indicar un directorio FTP debe utilizar la barra diagonal (/). Ejemplo: /carpeta1/carpeta2/"}},
    {120, core::ResString{"Valoración automática"}, core::ResString{"Los albaranes chequeados no se valoran automáticamente"}},
    {121, core::ResString{"Albaranes fijos"}, core::ResString{"La fecha para los albaranes que se generarán será el último día del mes indicado"}},
    {122, core::ResString{"Detalle de factura agrupado"}, core::ResString{"Si marca este check, la exportación detalle de albaranes EXCEL exportará la información agrupada por cliente, aunque se facture por departamento"}},
    {123, core::ResString{"Detalle de factura agrupado por dpto"}, core::ResString{"Si marca este check, la exportación detalle de facturas PDF exportará la información agrupada por departamento, aunque no se facture por departamento"}},
    {124, core::ResString{"Ayuda de filtrado"}, core::ResString{"Use % como comodín de texto, _ como comodín de carácter."}},
    };
    // Returned by reference, so callers share the one list and pay for no copy. The const keeps
    // them from adding or removing entries, which could move the elements and invalidate pointers
    // already given out by BuscaAyudaIcono.
    return table;
}

// Scans the table from the start and compares numbers. For 110 it passes nine entries and returns
// the one titled "Refresco automático"; for 100 or 125 it reaches the end and returns null. The
// pointer refers to the shared table, so the caller must not delete it and may keep it after the
// call.
const AyudaIcono* BuscaAyudaIcono(int numero)
{
    // The first match wins, so a second entry with a repeated number would never be found. A
    // linear scan is enough for a table this short.
    for (const AyudaIcono& a : AyudasIconos())
        if (a.numero == numero)
            return &a;
    // Null is an ordinary result here, so callers must test it before reading the title or text.
    return nullptr;
}

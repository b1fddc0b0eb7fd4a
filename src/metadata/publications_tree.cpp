/*
 * Reads the Publications section of the configuration file on disk and rebuilds the publications
 * tree from it, in the preferred or the full view. The two view handlers tick the matching menu
 * entry, store the choice in gShowAllPublications and then reload. A load that cannot parse the
 * file, or finds no Publications element or no Publication inside it, empties the tree and reports
 * the error instead of building.
 */
#include "metadata/publications_tree.h"

#include <QAction>
#include <QTreeWidget>

#include "core/config_controls.h"
#include "metadata/configuration_apply.h"
#include "core/config_publications.h"
#include "core/config_reading.h"
#include "core/config_required.h"
#include "core/globals.h"
#include "metadata/metadata_services.h"
#include "platform/xml/xml_document.h"
#include "core/window_controls.h"
#include "core/window_menus.h"
#include "core/status_messages.h"

namespace qb {

void LoadPublications() {
    ClearStatusMessage();

    QList<PublicationsNode> table;
    {
        XmlDocument document;  // white space kept
        // The tree keeps its nodes for the build to renew, unless the file cannot give it any.
        const auto fail = [](const QString& text) {
            EmptyPublicationsTree();
            ShowConfigurationError(text);
        };
        // Each check returns early through fail, so the table is read only from a file that parses
        // and holds at least one Publication element.
        if (!document.load(gConfigurationPath)) return fail(ParseErrorText(gConfigurationPath, document.parseError()));
        const XmlNode publications = ChildElement(document.documentElement(), QStringLiteral("Publications"));
        if (publications.isNull()) return fail(MissingPartText(gConfigurationPath, RequiredPart::Publications));
        if (ChildElement(publications, QStringLiteral("Publication")).isNull())
            return fail(MissingPartText(gConfigurationPath, RequiredPart::Publication));
        table = ReadPublicationsSection(publications);
    }
    // As a load does: the document is freed before the tree is built.
    BuildPublicationsTree(table, gShowAllPublications);
}

namespace {

void CheckView(bool showAll) {
    if (!HasWindowControls()) return;
    // Without window controls there are no menu entries to tick, but the caller still stores the
    // view and reloads.
    MenuControls& w = MenusUi();
    w.mnuDisplayMetadataPreferred->setChecked(!showAll);
    w.mnuDisplayMetadataFull->setChecked(showAll);
}

}  // namespace

void ShowPreferredPublications() {
    CheckView(false);
    // The flag is set before the reload because LoadPublications reads it to choose the view.
    gShowAllPublications = false;
    LoadPublications();
}

void ShowAllPublications() {
    CheckView(true);
    gShowAllPublications = true;
    LoadPublications();
}

}  // namespace qb

#pragma once

namespace qb {

struct MetadataControls;

// The handlers of the metadata panel's own controls: cold story, keep metadata, the signature
// with its two kind buttons, and the metadata button with its summary twin.
void chkColdStory_Click();
void chkKeepMetadata_Click();
void cmdSignature_Click(int index);
void txtSignature_Change();
void txtSignature_Click();
void cmdMetadata_Click();
void cmdMetadataTooltip_Click();

// Whether signature kind button index is on.
bool SignatureKindOn(int index);
// Turns a signature kind button on (white) or off (tooltip background).
void SetSignatureKind(int index, bool on);

// Connects every control of the metadata panel and its trees to its handler.
void ConnectMetadataPanel(MetadataControls& metadata);

}  // namespace qb

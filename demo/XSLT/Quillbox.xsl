<?xml version="1.0" encoding="UTF-8"?>
<!--
  Style sheet of the demonstration newsroom "Le Courrier du Quai": shows a saved story as a
  readable HTML page (its parts, signature, metadata, keywords, notes, photos and history).
  The labels come from the story itself (the Name attributes the editor writes), so the page
  follows whatever captions the newsroom configuration gives its fields and parts.
-->
<!-- extension=html -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="html" encoding="ISO-8859-1" indent="no" doctype-system="about:legacy-compat"/>

  <!-- The nodes of one paragraph of a part: those that follow the same paragraph end (or none).
       Inter-titles and note anchors may span a paragraph end; such nested ends become line breaks. -->
  <xsl:key name="paragraph" match="Body/*/node()[not(self::p)]"
           use="concat(generate-id(..), '#', generate-id(preceding-sibling::p[1]))"/>

  <xsl:key name="keywords-by-category" match="Keyword" use="@CategoryIndex"/>

  <xsl:template match="/">
    <xsl:apply-templates select="*[1]" mode="page"/>
  </xsl:template>

  <!-- ============================================================ the page -->

  <xsl:template match="*" mode="page">
    <xsl:variable name="title">
      <xsl:call-template name="story-title"/>
    </xsl:variable>
    <html lang="fr">
      <head>
        <title><xsl:value-of select="normalize-space($title)"/></title>
        <style type="text/css">
          body { margin: 0; background: #f3f1ec; color: #222; font: 16px/1.5 Georgia, "Times New Roman", serif; }
          .masthead { background: #123c5a; color: #fff; padding: 0.6em 2em; font: bold 1.1em Helvetica, Arial, sans-serif; }
          .masthead .where { font-weight: normal; opacity: 0.85; }
          .page { display: flex; flex-wrap: wrap; gap: 2em; max-width: 70em; margin: 1.5em auto; padding: 0 1.5em; }
          article { flex: 3 1 30em; background: #fff; padding: 1.5em 2em; box-shadow: 0 1px 3px rgba(0,0,0,0.15); }
          aside { flex: 1 1 16em; font: 0.85em/1.4 Helvetica, Arial, sans-serif; }
          .part { margin: 0 0 1em; }
          .part-name { margin: 0; font: bold 0.65em Helvetica, Arial, sans-serif; letter-spacing: 0.08em;
                       text-transform: uppercase; color: #8a8a8a; }
          .part p { margin: 0 0 0.7em; }
          .TextBox0 p { font: bold 0.85em Helvetica, Arial, sans-serif; color: #b03a2e; letter-spacing: 0.05em; }
          .TextBox1 p { font-size: 2.1em; line-height: 1.15; font-weight: bold; }
          .TextBox2 p { font-size: 1.3em; font-style: italic; }
          .TextBox3 p { font-weight: bold; font-size: 1.05em; }
          .TextBox5 { background: #eaf1f6; border-left: 4px solid #123c5a; padding: 0.6em 1em; }
          .TextBox5 p { margin: 0 0 0.3em; font: 0.9em/1.4 Helvetica, Arial, sans-serif; }
          .inter1, .inter2, .inter3 { display: block; margin: 0.8em 0 0.3em; font: bold 1.05em Helvetica, Arial, sans-serif; }
          .inter2 { font-size: 1em; color: #123c5a; }
          .inter3 { font-size: 0.95em; font-style: italic; }
          .note { background: #fff3b0; text-decoration: underline wavy #c9a400; }
          .tab { display: inline-block; width: 2.5em; }
          .signature { text-align: right; font-style: italic; margin-top: 1.2em; }
          table.metadata { width: 100%; border-collapse: collapse; background: #fff; }
          table.metadata th, table.metadata td { text-align: left; vertical-align: top; padding: 0.3em 0.5em;
                                                 border-bottom: 1px solid #e4e1da; }
          table.metadata th { color: #666; font-weight: normal; width: 40%; }
          aside h2 { font-size: 1em; margin: 1.5em 0 0.4em; color: #123c5a; }
          aside ul, aside ol { margin: 0; padding-left: 1.2em; }
          .bookmark { color: #8a5a00; }
          figure { margin: 1em 0; }
          figure img { max-width: 100%; }
          figcaption { font: 0.85em Helvetica, Arial, sans-serif; color: #555; }
          .credit { font-size: 0.8em; text-transform: uppercase; color: #888; }
        </style>
      </head>
      <body>
        <div class="masthead">
          <xsl:value-of select="Metadata/Publication"/>
          <xsl:call-template name="placement"/>
        </div>
        <div class="page">
          <article>
            <xsl:apply-templates select="Body/*[starts-with(local-name(), 'TextBox')]"/>
            <xsl:apply-templates select="Body/Signature"/>
            <xsl:apply-templates select="Images/ImageBag"/>
          </article>
          <aside>
            <xsl:apply-templates select="Metadata"/>
            <xsl:apply-templates select="Notes[Note]"/>
            <xsl:apply-templates select="Files[FileBag]"/>
            <xsl:apply-templates select="Logs[Log]"/>
          </aside>
        </div>
      </body>
    </html>
  </xsl:template>

  <!-- The title is the second part when it holds text (the headline in the demonstration
       newsroom), else the first part that holds text. -->
  <xsl:template name="story-title">
    <xsl:variable name="parts" select="Body/*[starts-with(local-name(), 'TextBox')][normalize-space() or *]"/>
    <xsl:choose>
      <xsl:when test="$parts[self::TextBox1]">
        <xsl:apply-templates select="$parts[self::TextBox1]" mode="plain"/>
      </xsl:when>
      <xsl:when test="$parts">
        <xsl:apply-templates select="$parts[1]" mode="plain"/>
      </xsl:when>
      <xsl:otherwise>Article sans titre</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Where the story goes: classification, sections and sub-sections that hold text. -->
  <xsl:template name="placement">
    <xsl:for-each select="Metadata/Classification | Metadata/SectionGeneral | Metadata/SubSectionGeneral
                          | Metadata/SectionLocal | Metadata/SubSectionLocal">
      <xsl:if test="normalize-space()">
        <span class="where"> · <xsl:value-of select="."/></span>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- ============================================================ the story text -->

  <xsl:template match="Body/*[starts-with(local-name(), 'TextBox')]">
    <xsl:variable name="part" select="generate-id()"/>
    <section class="part {local-name()}">
      <xsl:if test="normalize-space(@Name)">
        <h2 class="part-name"><xsl:value-of select="@Name"/></h2>
      </xsl:if>
      <xsl:call-template name="paragraph">
        <xsl:with-param name="nodes" select="key('paragraph', concat($part, '#'))"/>
      </xsl:call-template>
      <xsl:for-each select="p">
        <xsl:call-template name="paragraph">
          <xsl:with-param name="nodes" select="key('paragraph', concat($part, '#', generate-id()))"/>
        </xsl:call-template>
      </xsl:for-each>
    </section>
  </xsl:template>

  <!-- One paragraph; the line ends that follow each paragraph end in the file carry no meaning,
       so a paragraph of white space alone is no paragraph. -->
  <xsl:template name="paragraph">
    <xsl:param name="nodes"/>
    <xsl:variable name="content" select="$nodes[self::* or normalize-space()]"/>
    <xsl:choose>
      <xsl:when test="count($content) = 1 and $content[self::inter1 or self::inter2 or self::inter3]">
        <h3 class="{local-name($content)}"><xsl:apply-templates select="$content/node()"/></h3>
      </xsl:when>
      <xsl:when test="$content">
        <p><xsl:apply-templates select="$nodes"/></p>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="b"><b><xsl:apply-templates/></b></xsl:template>
  <xsl:template match="i"><i><xsl:apply-templates/></i></xsl:template>
  <xsl:template match="u"><u><xsl:apply-templates/></u></xsl:template>
  <xsl:template match="sup"><sup><xsl:apply-templates/></sup></xsl:template>
  <xsl:template match="note"><span class="note"><xsl:apply-templates/></span></xsl:template>
  <xsl:template match="inter1 | inter2 | inter3">
    <strong class="{local-name()}"><xsl:apply-templates/></strong>
  </xsl:template>
  <xsl:template match="p"><br/></xsl:template>
  <xsl:template match="tab"><span class="tab"><xsl:text> </xsl:text></span></xsl:template>
  <xsl:template match="euro"><xsl:text>&#8364;</xsl:text></xsl:template>
  <xsl:template match="oe"><xsl:text>&#339;</xsl:text></xsl:template>
  <xsl:template match="OE"><xsl:text>&#338;</xsl:text></xsl:template>

  <!-- The same text without markup, for the window title. -->
  <xsl:template match="p | tab" mode="plain"><xsl:text> </xsl:text></xsl:template>
  <xsl:template match="euro" mode="plain"><xsl:text>&#8364;</xsl:text></xsl:template>
  <xsl:template match="oe" mode="plain"><xsl:text>&#339;</xsl:text></xsl:template>
  <xsl:template match="OE" mode="plain"><xsl:text>&#338;</xsl:text></xsl:template>

  <xsl:template match="Signature">
    <p class="signature">
      <xsl:if test="@Type = 'I'"><xsl:attribute name="title">Initiales</xsl:attribute></xsl:if>
      <xsl:value-of select="."/>
    </p>
  </xsl:template>

  <xsl:template match="ImageBag">
    <figure>
      <img src="{Image/@href}" alt="{Caption}"/>
      <figcaption>
        <xsl:value-of select="Caption"/>
        <xsl:if test="normalize-space(Credit)">
          <xsl:text> </xsl:text><span class="credit"><xsl:value-of select="Credit"/></span>
        </xsl:if>
      </figcaption>
    </figure>
  </xsl:template>

  <!-- ============================================================ metadata -->

  <xsl:template match="Metadata">
    <table class="metadata">
      <xsl:apply-templates select="*" mode="metadata"/>
    </table>
  </xsl:template>

  <xsl:template match="*" mode="metadata">
    <xsl:if test="normalize-space()">
      <xsl:call-template name="row">
        <xsl:with-param name="value" select="string(.)"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Shown with the element they complete. -->
  <xsl:template match="CreationTime | LastSaveTime | PublicationDateFull | EventDateFull" mode="metadata"/>

  <xsl:template match="CreationDate" mode="metadata">
    <xsl:call-template name="row">
      <xsl:with-param name="value" select="concat(., ' ', ../CreationTime)"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A history entry added after the save rewrites this date with its time ("date hh:mm"). -->
  <xsl:template match="LastSaveDate" mode="metadata">
    <xsl:call-template name="row">
      <xsl:with-param name="value">
        <xsl:value-of select="."/>
        <xsl:if test="not(contains(., ':'))"><xsl:value-of select="concat(' ', ../LastSaveTime)"/></xsl:if>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="PublicationDate" mode="metadata">
    <xsl:call-template name="row">
      <xsl:with-param name="value">
        <xsl:choose>
          <xsl:when test=". = '0'">Article froid (sans date)</xsl:when>
          <xsl:when test="normalize-space(../PublicationDateFull)"><xsl:value-of select="../PublicationDateFull"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="EventDate" mode="metadata">
    <xsl:call-template name="row">
      <xsl:with-param name="value">
        <xsl:choose>
          <xsl:when test="normalize-space(../EventDateFull)"><xsl:value-of select="../EventDateFull"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="Taxonomy" mode="metadata">
    <xsl:if test="Topic">
      <tr>
        <th>Thésaurus</th>
        <td>
          <xsl:for-each select="Topic">
            <span title="{@FormalItem}"><xsl:value-of select="."/></span>
            <xsl:if test="position() != last()">, </xsl:if>
          </xsl:for-each>
        </td>
      </tr>
    </xsl:if>
  </xsl:template>

  <!-- One row per keyword category, in the order the categories first appear. -->
  <xsl:template match="Keywords" mode="metadata">
    <xsl:for-each select="Keyword[generate-id() = generate-id(key('keywords-by-category', @CategoryIndex)[1])]">
      <tr>
        <th><xsl:value-of select="substring-before(concat(@CategoryName, ' [*]'), ' [*]')"/></th>
        <td>
          <xsl:for-each select="key('keywords-by-category', @CategoryIndex)">
            <xsl:value-of select="."/>
            <xsl:if test="position() != last()">, </xsl:if>
          </xsl:for-each>
        </td>
      </tr>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="row">
    <xsl:param name="value"/>
    <tr>
      <th>
        <xsl:choose>
          <xsl:when test="normalize-space(@Name)"><xsl:value-of select="@Name"/></xsl:when>
          <xsl:when test="self::LastSaveAuthor">Dernière modification par</xsl:when>
          <xsl:otherwise><xsl:value-of select="local-name()"/></xsl:otherwise>
        </xsl:choose>
      </th>
      <td><xsl:value-of select="$value"/></td>
    </tr>
  </xsl:template>

  <!-- ============================================================ notes, files, history -->

  <xsl:template match="Notes">
    <h2>Notes</h2>
    <ul class="notes">
      <xsl:for-each select="Note">
        <li>
          <xsl:if test="@Bookmark = 'true'"><xsl:attribute name="class">bookmark</xsl:attribute></xsl:if>
          <strong><xsl:value-of select="@Name"/></strong><br/>
          <xsl:call-template name="lines">
            <xsl:with-param name="text" select="string(.)"/>
          </xsl:call-template>
        </li>
      </xsl:for-each>
    </ul>
  </xsl:template>

  <!-- A note keeps its line breaks. -->
  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '&#10;')">
        <xsl:value-of select="substring-before($text, '&#10;')"/><br/>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '&#10;')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="Files">
    <h2>Fichiers joints</h2>
    <ul class="files">
      <xsl:for-each select="FileBag">
        <li>
          <a href="{File/@href}">
            <xsl:choose>
              <xsl:when test="normalize-space(Description)"><xsl:value-of select="Description"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="File/@href"/></xsl:otherwise>
            </xsl:choose>
          </a>
        </li>
      </xsl:for-each>
    </ul>
  </xsl:template>

  <xsl:template match="Logs">
    <h2>Historique</h2>
    <ol class="logs">
      <xsl:for-each select="Log">
        <li>
          <xsl:call-template name="log-type"/>
          <xsl:value-of select="."/>
        </li>
      </xsl:for-each>
    </ol>
  </xsl:template>

  <xsl:template name="log-type">
    <xsl:choose>
      <xsl:when test="@Type = 'F'">Envoi FTP : </xsl:when>
      <xsl:when test="@Type = 'L' or @Type = 'U' or @Type = 'G'">Envoi dans le circuit : </xsl:when>
      <xsl:when test="@Type = 'I'">Interception : </xsl:when>
      <xsl:when test="@Type = 'A'">Restauration : </xsl:when>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>

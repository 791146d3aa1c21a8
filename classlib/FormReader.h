// The form reader: builds a component tree from a text form resource.
//
//   object MainForm: TMainForm          the root: the form being created
//     Caption = 'Main'                  Name = value; values: 12, -3, $FF, 1.5, 'text',
//     Color = clBtnFace                 'it''s' #13#10 'joined' + 'text', True, clRed,
//     Font.Style = [fsBold]             [set, items], nil, identifiers of enumerations
//     OnShow = FormShow                 a handler: a method the form publishes
//     object Panel1: TznPanel           a child, owned by the root, parented by the
//       Align = alTop                   enclosing control
//     end
//   end
//
// Components are created by registered class name; properties are set through the published
// property tables; component references resolve by name after the whole resource is read;
// then every component's Loaded runs. An unknown class, property, handler or component, or a
// malformed line, throws EReadError naming the resource, the line and the name.
#pragma once

#include "Classes.h"

#include <string>
#include <string_view>

// Reads the RCDATA resource `resourceName` of the executable into `root`.
void ReadComponentResource(TComponent* root, const std::string& resourceName);
// Reads form text into `root`; `sourceName` names the text in error messages.
void ReadComponentText(TComponent* root, std::string_view text, const std::string& sourceName);
// The bytes of the executable's RCDATA resource `name`; throws Exception when it is missing.
std::string LoadTextResource(const std::string& name);

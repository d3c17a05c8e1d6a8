#pragma once

#include <json/json.h>

#include <string>

#include "Classes/Data/Items/Property.h"

// DT_Zuoqi: a mount definition (zuoqi: mount), one per mount id, from the mount table. The town
// figure draws its head and body animations and the riding pose that "pos" selects.
class DT_Zuoqi {
  public:
    // Reads "headId", "bodyId", "name", "icon", "pos" and the "property" pairs. The lookup sets the id.
    void init(const Json::Value& entry);

    int getHeadId() const { return headId; }
    void setHeadId(int v) { headId = v; }
    int getBodyId() const { return bodyId; }
    void setBodyId(int v) { bodyId = v; }
    int getId() const { return id; }
    void setId(int v) { id = v; }
    // The riding position: index into the leader's row of the riding table.
    int getPos() const { return pos; }
    void setPos(int v) { pos = v; }
    const std::string& getName() const { return name; }
    void setName(const std::string& v) { name = v; }
    const std::string& getIcon() const { return icon; }
    void setIcon(const std::string& v) { icon = v; }
    const ProList& getProperty() const { return property; }

  private:
    int headId = 0;
    int bodyId = 0;
    int id = 0;
    int pos = 0;
    std::string name;
    std::string icon;
    ProList property;
};

// ZuoqiObj: a mount the player owns, at most one per id. Every owned mount adds its fixed
// attributes to every hero; the one in use also changes how the leader looks in town.
class ZuoqiObj {
  public:
    // Takes the definition of the id; the in-use flag stays as it is.
    void init(int id);
    // Reads "id" and the in-use flag "eq" (false when absent). Damaged input never throws.
    void init(const Json::Value& save);
    // Writes "id" and, for the mount in use only, "eq": true.
    void tojson(Json::Value& out) const;

    int getvaule(PROPERTY p) const;
    int getId() const;
    int gethead() const;
    int getbody() const;
    int getpos() const;
    std::string getIcon() const;
    std::string getName() const;

    // Whether this is the mount in use; the save records it.
    bool eq = false;
    // The definition, owned by the game data.
    DT_Zuoqi* base = nullptr;
};
